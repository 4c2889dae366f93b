/*
 * Holds the progress of a double bomb explosion between ticks. The base part takes the centre and
 * the wait; the partner cell and match type are added after it. Reset empties the list but keeps
 * its storage.
 */
#include "MatchThree/Match/BombWithBombMatchDelay.h"

#include "MatchThree/Match/MatchHandlerBomb.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

void BombWithBombMatchDelay::setData(int32_t centerColumn, int32_t centerRow, int32_t otherColumn,
                                     int32_t otherRow, float timeSet) {
  MatchEffectDelay::setData(centerColumn, centerRow, timeSet);
  otherPos = CoordinateInt(otherColumn, otherRow);
  matchInfo.matchType = MatchType_BombWithBomb;
}

void BombWithBombMatchDelay::reset() {
  MatchEffectDelay::reset();
  MatchTimes = 0;
  MatchProcessTag = 0;
  lockDropList.clear();
}

void BombWithBombMatchDelay::reserveForLevel(std::size_t cells) {
  MatchEffectDelay::reserveForLevel(cells);
  // Sized from the configured explosion range, not the board.
  lockDropList.reserve(bombRingCellCount(MatchConfig::Cof_Match_BombWithBomb_Range));
}

}  // namespace MatchThree
