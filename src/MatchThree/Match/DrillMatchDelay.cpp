/*
 * Holds a drill's direction and progress between ticks; reset sets the direction to (0,0), which
 * is no movement.
 */
#include "MatchThree/Match/DrillMatchDelay.h"

#include <algorithm>

namespace MatchThree {

void DrillMatchDelay::setData(int32_t column, int32_t row, CoordinateInt moveDirection, float timeSet) {
  MatchEffectDelay::setData(column, row, timeSet);
  MoveDirection = moveDirection;
  matchInfo.matchType = MatchType_Drill;
}

void DrillMatchDelay::reset() {
  MatchEffectDelay::reset();
  MoveDirection = CoordinateInt(0, 0);
  MatchProcessTag = 0;
  MatchTimes = 0;
  lockDropList.clear();
}

void DrillMatchDelay::reserveForLevel(std::size_t cells) {
  MatchEffectDelay::reserveForLevel(cells);
  // A drill follows one row or one column, so the larger of the two counts is enough.
  lockDropList.reserve(std::max(rowCells(cells), columnCells(cells)));
}

}  // namespace MatchThree
