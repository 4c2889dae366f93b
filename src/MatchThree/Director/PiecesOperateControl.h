#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/CoordinateInt.h"

namespace MatchThree {

class ItemBase;
class MatchSwap;

// The player's two gestures: a swap of two adjacent cells and a tap on a special piece. An accepted
// swap is made in the board store at once and stays in flight for the swap time; it then strikes or
// swaps back.
class PiecesOperateControl : public BaseControl {
 public:
  explicit PiecesOperateControl(MatchDataPool* level);

  // A new level or the end of the game: swaps of the level before are dropped, so none touches the new board.
  void initData() override { dropSwapsInFlight(); }
  void deleteData() override { dropSwapsInFlight(); }
  // Each swap in flight holds two cells.
  void reserveForLevel(std::size_t cells) override { inSwappingList.reserve(cells / 2 + 1); }
  void update(float dTime) override;
  // No swap in flight.
  bool handleComplete() override { return inSwappingList.empty(); }

  bool isCurrrentSwapPiecesEnable() const;
  bool isCurrentSwapHandling() const { return !inSwappingList.empty(); }
  bool trySwapPieces(int32_t fromColumn, int32_t fromRow, int32_t toColumn, int32_t toRow, bool forceSwap);
  bool tryClickEffectPiecesMatch(int32_t column, int32_t row);
  static void setBeInSwapping(MatchSwap* matchSwap, bool beInSwapping);

  void processColorMatchReady(MatchSwap* matchSwap);
  void handleSwapPieces(MatchSwap* matchSwap);
  bool isSwapTriggerMatch(MatchSwap* matchSwap);
  bool isExistNormalMatchThreeAtColumnRow(int32_t column, int32_t row) const;

  const std::vector<MatchSwap*>& getInSwappingList() const { return inSwappingList; }

 private:
  // Refused with the two messages that tell the presentation the move was blocked.
  bool refuseWithObstruct(ItemBase* piecesA, CoordinateInt moveDirection);
  // Ends a swap: no longer in flight, refill may enter both cells again.
  void finishSwap(MatchSwap* matchSwap);
  void dropSwapsInFlight();
  // Whether the step limit leaves no room for one more move.
  bool noStepLeftForMove() const;

  std::vector<MatchSwap*> inSwappingList;
  // The four 2x2 blocks with a given cell at a corner, as offsets of the other three cells.
  std::array<std::array<CoordinateInt, 3>, 4> checkSquareMatchOffsetList;
};

}  // namespace MatchThree
