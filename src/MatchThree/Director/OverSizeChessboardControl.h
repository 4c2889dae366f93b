#pragma once

#include <cstdint>
#include <vector>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/OrderedMap.h"

namespace MatchThree {

// Boards split into zones played one after another. The zones' mission shares are filled when the
// board is ready; until then every zone has none.
class OverSizeChessboardControl : public BaseControl {
 public:
  using MissionTargetMap = OrderedMap<MissionTypeEnum, int32_t>;

  explicit OverSizeChessboardControl(MatchDataPool* level) : BaseControl(level) {}

  // The share of that zone, or null for an index out of range.
  const MissionTargetMap* getZoneMissionTarget(int32_t zoneIndex) const {
    if (zoneIndex < 0 || zoneIndex >= static_cast<int32_t>(subZoneMissionTargetList.size())) return nullptr;
    return &subZoneMissionTargetList[static_cast<size_t>(zoneIndex)];
  }
  const MissionTargetMap* getCurrentMissionTarget() const { return &currentTargetList; }
  // The sum of the mission's shares over the zones before the current one.
  int32_t getCompleteZoneMissionCount(MissionTypeEnum missionType) const {
    int32_t sum = 0;
    for (int32_t zone = 0; zone < focusIndex && zone < static_cast<int32_t>(subZoneMissionTargetList.size());
         ++zone) {
      if (const int32_t* share = subZoneMissionTargetList[static_cast<size_t>(zone)].tryGet(missionType)) {
        sum += *share;
      }
    }
    return sum;
  }

  // Whether the turn that settles moves the play to the next zone; never until zones are played.
  bool isWillChangeFocus() const { return false; }
  // Moves the play to the next zone; nothing until zones are played.
  void checkMoveChessboardFocus() {}

  int32_t focusIndex = 0;
  std::vector<MissionTargetMap> subZoneMissionTargetList;
  MissionTargetMap currentTargetList;
};

}  // namespace MatchThree
