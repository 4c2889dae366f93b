/*
 * Prepares and clears the record of a bomb and line swap, which runs two separate countdowns: the
 * base wait and the one for the centre explosion. Filling it draws new beam ids, and reset sets
 * them back to 0.
 */
#include "MatchThree/Match/BombWithLineMatchDelay.h"

#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchUUIDCreator.h"

namespace MatchThree {

void BombWithLineMatchDelay::setData(int32_t centerColumn, int32_t centerRow, int32_t otherColumn,
                                     int32_t otherRow) {
  MatchEffectDelay::setData(centerColumn, centerRow, MatchConfig::Cof_BombWithLineWaitTime_1);
  OtherColumn = otherColumn;
  OtherRow = otherRow;
  centerRoundMatchRemainTime = MatchConfig::Cof_BombWithLineCenterBombWaitTime;
  // Each half-beam gets an id of its own, so no two share one.
  for (uint64_t* id : beamIds()) *id = MatchUUIDCreator::getInstance().getUUID();
}

void BombWithLineMatchDelay::reset() {
  MatchEffectDelay::reset();
  // -1 lies off the board and marks that no partner is set.
  OtherColumn = OtherRow = -1;
  MatchStep = 0;
  centerRoundMatchRemainTime = 0.0f;
  centerRoundPosList.clear();
  for (uint64_t* id : beamIds()) *id = 0;
}

void BombWithLineMatchDelay::reserveForLevel(std::size_t cells) {
  MatchEffectDelay::reserveForLevel(cells);
  centerRoundPosList.reserve(9);  // the centre and its eight neighbours
}

}  // namespace MatchThree
