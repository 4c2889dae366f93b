#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/OrderedMap.h"

namespace MatchThree {

class MatchChain;
class MatchControl;
class MatchDataPool;
class MatchSwap;
class Pieces;

// The swap hint shown when the player waits: of the move search's possible swaps, the one whose chain is
// worth most, measured by trying each swap on the board. The hint stays cached until the board matches
// again; the autoplay uses the same chain measure.
class SwapTipsControl {
 public:
  SwapTipsControl(MatchDataPool* level, MatchControl* matchControl);
  ~SwapTipsControl();
  SwapTipsControl(const SwapTipsControl&) = delete;
  SwapTipsControl& operator=(const SwapTipsControl&) = delete;

  // Sizes the measuring lists for a board of cells cells, so that measuring swaps allocates nothing.
  void reserveForLevel(std::size_t cells);
  // Computes the hint when none is cached, then posts it (MsgSwapTipsInfo; swap and chain may be null).
  void handleMatchChainTips();
  // Gives the measured chains back and forgets the hint; called whenever the board starts matching.
  void clearDataIntoMatch();
  // The chain that the piece of the cell forms now, from the store's pool; null when none.
  MatchChain* getMatchChainAtColumnRow(int32_t column, int32_t row);
  // Tries the swap on the board and keeps every chain it forms with its swap; the board is left as it was.
  void trySwapGetMatchChain(MatchSwap* swap);
  // For an ordinary swap (neither a tap nor two specials), the chains it forms, each with its cells
  // recorded, appended to chainList; the caller gives them back to the pool.
  void tryGetMatchChainWithSwap(MatchSwap* swap, std::vector<MatchChain*>& chainList);
  // 100 two combining specials, 99 a colour piece, 98 another swap, 0 a tap.
  int32_t getMatchSwapPriority(const MatchSwap* swap) const;

  MatchSwap* getRecordMatchSwap() const { return recordMatchSwap; }
  MatchChain* getRecordMatchChain() const { return recordMatchChain; }
  const std::vector<MatchChain*>& getAllEnabelMatchChainList() const { return allEnabelMatchChainList; }

 protected:
  // The rank of the special a chain creates.
  int32_t effectPriority(PiecesEffectType effect) const;
  // The cell's piece when it may take part in a normal match now, else null (also off the board).
  Pieces* matchablePieces(int32_t column, int32_t row) const;
  // Measures at both moved items after the swap; each chain found goes to found.
  void measureSwap(MatchSwap* swap, std::vector<MatchChain*>& found, bool recordCells);
  void sortSwapListByPriority();

  MatchDataPool* level;
  MatchControl* matchControl;
  MatchSwap* recordMatchSwap = nullptr;
  MatchChain* recordMatchChain = nullptr;
  OrderedMap<MatchChain*, MatchSwap*> recordMatchSwapWithChain;
  OrderedMap<PiecesEffectType, int32_t> combineEffectPriority;
  std::vector<MatchChain*> allEnabelMatchChainList;
  std::vector<Pieces*> piecesRecordInChainHorizontal;
  std::vector<Pieces*> piecesRecordInChainVertical;
  std::vector<Pieces*> piecesRecordInChainSquare;
  std::array<std::array<CoordinateInt, 3>, 4> checkSquareMatchOffsetList;
};

}  // namespace MatchThree
