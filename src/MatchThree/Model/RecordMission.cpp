/*
 * Empties a progress record for reuse, or moves its units to one cell, counts unchanged.
 */
#include "MatchThree/Model/RecordMission.h"

namespace MatchThree {

void RecordMission::reset() {
  isPiecesCombine = false;
  missionUnitList.clear();
}

void RecordMission::unifyMissionPos(int32_t column, int32_t row) {
  for (MissionUnit& unit : missionUnitList) unit.resetPos(column, row);
}

}  // namespace MatchThree
