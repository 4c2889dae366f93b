/*
 * Prepares a ring explosion for reuse: reset clears the progress and the held cells, then setData
 * gives the cell, the wait and the kind. setData leaves MatchTimes, MatchProcessTag and
 * lockDropList alone, so a reused object needs reset first.
 */
#include "MatchThree/Match/SinglePosBombMatchDelay.h"

#include <algorithm>

#include "MatchThree/Match/MatchHandlerBomb.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

void SinglePosBombMatchDelay::setData(DelayMatchTypeEnum delayMatchType, int32_t column, int32_t row,
                                      float timeSet) {
  MatchEffectDelay::setData(column, row, timeSet);
  setDelayMatchType(delayMatchType);
  if (delayMatchType == DelayMatch_Bomb) {
    matchInfo.matchType = MatchType_Bomb;
  } else if (delayMatchType == DelayMatch_BombProp) {
    matchInfo.matchType = MatchType_PropBomb;
  }
}

void SinglePosBombMatchDelay::reset() {
  MatchEffectDelay::reset();
  setDelayMatchType(DelayMatch_None);
  MatchTimes = 0;
  MatchProcessTag = 0;
  // Clearing keeps the capacity from reserveForLevel, so holding cells again needs no new
  // allocation within it.
  lockDropList.clear();
}

void SinglePosBombMatchDelay::reserveForLevel(std::size_t cells) {
  MatchEffectDelay::reserveForLevel(cells);
  // A cell is held once per ring entry that hits it: the piece's rings or the booster's.
  lockDropList.reserve(
      std::max(bombRingCellCount(MatchConfig::Cof_Match_Bomb_Range), bombRingCellCount(bombPropRings())));
}

}  // namespace MatchThree
