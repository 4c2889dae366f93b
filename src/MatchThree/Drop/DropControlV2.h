#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Drop/DropControlBase.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

class ItemMultiLink;
class MatchItem;

// The default drop model. Items move cell by cell along the board's move lines: the store holds an item
// in its destination cell as soon as the move is decided, and the item's drawn position then travels
// there at an accelerating speed. An item that reaches its cell goes on without a stop when a further
// move is found in the same update, and comes to rest otherwise.
class DropControlV2 final : public DropControlBase {
 public:
  explicit DropControlV2(MatchDataPool* level);

  // The base's level data; falls, landings and cell holds of an earlier level are forgotten.
  void initData() override;
  void reserveForLevel(std::size_t cells) override;
  void update(float dTime) override;
  bool handleComplete() override;
  // Spawners forget the speed they would hand on; never starts new work.
  bool afterHandleComplete() override;
  void piecesStartingMove(ItemBase* pieces, CoordinateInt moveDirection, bool newCreate) override;

  // Holds the cell against refill for lockTime seconds.
  void increaseMovePosLock(CoordinateInt lockPos, float lockTime);
  // Moves the source cell's middle item into the target cell, starting or continuing its fall.
  bool tryMoveItemFromSourceToTarget(int32_t sourceColumn, int32_t sourceRow, int32_t targetColumn,
                                     int32_t targetRow, bool isSlatMove);

  std::vector<ItemBase*> recordMovingList;
  std::vector<LockPosTime> movePosLockList;

 private:
  // tryMoveItemFromSourceToTarget for cells whose grid indexes (-1 off the board) are known.
  bool moveBetweenCells(CoordinateInt source, std::ptrdiff_t sourceAt, CoordinateInt target,
                        std::ptrdiff_t targetAt, bool isSlatMove);
  void updateMovePosUnlock(float dTime);
  void updatePiecesMove(float dTime);
  void updateTransmitCopyPiecesMove();
  void checkSpecialItemMove();
  // Multi-cell items of the kind fall one row at a time as one block, never sliding or through portals.
  void checkBlockMove(MyElement kind);
  // Whether the block may leave every cell it stands on.
  bool canBlockLeaveCells(ItemMultiLink* root);
  void checkPiecesMove();
  // Whether a spawner was served.
  bool checkPiecesCreate();
  void checkPiecesSlatMove(const std::vector<CoordinateInt>& line, int32_t startIndex, int32_t endIndex);
  // isNeedFillColumnRow for an empty cell's stack.
  bool needsFillAt(std::ptrdiff_t at, const MatchItem& stack) const;
  // isCouldPassPieces.
  bool couldPassAt(std::ptrdiff_t at, const MatchItem* stack) const;
  // A fill lock or a pending swallow holds the cell.
  bool isHeldAt(std::ptrdiff_t at) const;
  bool isLineStartAt(std::ptrdiff_t at) const;
  ItemPiecesCreate* spawnerIn(const MatchItem& stack) const;
  void piecesIntoTransmit(ItemBase* item);
  void checkPiecesOverMove(float dTime);
  void checkMovingPiecesArriveTargetPos(ItemBase* item, float stepLength);
  // Takes the finished portal copy at index out of the list with its attached covers.
  void finishTransmitCopy(std::size_t index);

  // Makes lineCellAt again when the move lines were built again or the board bounds differ from those it
  // was made for.
  void refreshLineCellIndex();
  // checkItemFenceExist for a line cell's stack and its tile flow.
  bool isFenceOnFlow(const MatchItem& stack, CoordinateInt cell, CoordinateInt flow) const;
  // Every cell of a line of size grid indexes, all on the board, holds a middle item.
  bool isLineFilled(const std::ptrdiff_t* lineAt, int32_t size) const;
  // The safe accessors accept the cell: it lies in boardSpan.
  bool inBoardSpan(CoordinateInt cell) const;

  // The grid index of every move line cell (-1 off the board), the lines joined in order; made from
  // indexedCells, split at indexedLineEnds, from the store's build indexedBuild of the lines under
  // indexedBounds (the whole-board bounds and grid size).
  std::vector<std::ptrdiff_t> lineCellAt;
  std::vector<CoordinateInt> indexedCells;
  std::vector<std::size_t> indexedLineEnds;
  std::uint64_t indexedBuild = 0;
  std::array<int32_t, 6> indexedBounds{};
  // The whole board as the safe accessors take it, clipped at the start of each frame's passes.
  MatchDataPool::CellSpan boardSpan{0, -1, 0, -1};
  // Moves and refills made in the current frame's passes; for each line, the count when the straight pass
  // found all its cells filled, or -1.
  int32_t boardChanges = 0;
  std::vector<int32_t> lineFilledAt;

  // Scratch lists, kept so a warm frame allocates nothing.
  std::vector<ItemBase*> reportList;
  std::vector<ItemBase*> createList;
};

}  // namespace MatchThree
