#pragma once

#include <cstdint>
#include <vector>

#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/PoolableObject.h"

namespace MatchThree {

// One unit of progress of one mission, with the cell it comes from.
struct MissionUnit {
  MissionTypeEnum missionType = Mission_None;
  int32_t column = 0;
  int32_t row = 0;
  int32_t count = 0;
  int32_t option_1 = 0;
  int32_t option_2 = 0;

  MissionUnit() = default;
  MissionUnit(MissionTypeEnum missionType, int32_t column, int32_t row, int32_t count)
      : missionType(missionType), column(column), row(row), count(count) {}

  void resetPos(int32_t column, int32_t row) {
    this->column = column;
    this->row = row;
  }
};

// The mission progress that one event made, sent to the presentation with the frame's mission message.
class RecordMission : public PoolableObject {
 public:
  void onRecycle() override { reset(); }
  void reset();

  void increaseMissionUnit(const MissionUnit& missionUnit) { missionUnitList.push_back(missionUnit); }
  // All progress of a combining chain is shown at the cell the pieces combine into.
  void unifyMissionPos(int32_t column, int32_t row);
  bool isEmpty() const { return missionUnitList.empty(); }

  bool isPiecesCombine = false;
  std::vector<MissionUnit> missionUnitList;
};

}  // namespace MatchThree
