#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Match/MatchHandlerBase.h"

namespace MatchThree {

class BombWithBombMatchDelay;
class SinglePosBombMatchDelay;

// Rings of (column offset, row offset) pairs around a blast's origin, rows growing upward.
using BombRingList = std::vector<std::vector<int32_t>>;

// Square rings 1..radius around the origin, walked column offset outer, row offset inner, lowest first.
BombRingList makeSquareBombRings(int32_t radius);
// The bomb booster's 25 cells, centre first: the centre's ring of nine, then the ring around it.
const BombRingList& bombPropRings();
// The cells the rings list, a cell listed twice counted twice; a trailing odd value counts for none.
std::size_t bombRingCellCount(const BombRingList& rings);

// The bomb piece's blast. In match model 2 its configured rings become the 5x5 square.
class MatchHandlerBomb : public MatchHandlerBase {
 public:
  MatchHandlerBomb(MatchDataPool* level, MatchControl* match);
  void handleBombDelayMatch(SinglePosBombMatchDelay* matchDelay, float dTime);
};

// The bomb booster's blast over its fixed 25 cells, centre first.
class MatchHandlerBombProp : public MatchHandlerBase {
 public:
  MatchHandlerBombProp(MatchDataPool* level, MatchControl* match);
  void handleBombPropDelayMatch(SinglePosBombMatchDelay* matchDelay, float dTime);

  BombRingList Cof_BombProp_Range;
};

// Two bombs swapped together. In match model 2 its configured rings become the 9x9 square.
class MatchHandlerBombWithBomb : public MatchHandlerBase {
 public:
  MatchHandlerBombWithBomb(MatchDataPool* level, MatchControl* match);
  void handleBombWithBombDelayMatch(BombWithBombMatchDelay* matchDelay, float dTime);
};

}  // namespace MatchThree
