/*
 * Puts a journey record back to rest for reuse; its state becomes None, whereas a newly built
 * record starts at Init.
 */
#include "MatchThree/Model/BoardRecords.h"

namespace MatchThree {

void ItemJourneyInfo::reset() {
  journeyState = JourneyState_None;
  stationCell = CoordinateInt(0, 0);
  destinationCell = CoordinateInt(0, 0);
  arriveStationCell = false;
  arriveStationPos = false;
  hadSetWillArriveItem = false;
  moveToStationCount = 0;
}

}  // namespace MatchThree
