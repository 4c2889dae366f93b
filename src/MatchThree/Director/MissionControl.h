#pragma once

#include <cstdint>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

class ItemBase;
class MatchChain;
class Pieces;
class RecordMission;

// Turns matched pieces, used specials, special combinations and item hits into mission progress,
// statistics and mission records, and holds the turn open while the progress is shown.
class MissionControl : public BaseControl {
 public:
  explicit MissionControl(MatchDataPool* level) : BaseControl(level) {}

  // A new level does not wait for the progress shown in the level before.
  void initData() override { missionDelayTime = 0.0f; }
  void update(float dTime) override;
  bool handleComplete() override;
  void readyBeforeInitChessBoard() override;

  static int32_t getMissionTypeWithPiecesType(PiecesType piecesType);
  static int32_t getPiecesTypeWithMissionType(MissionTypeEnum missionType);
  static int32_t getStatisticTypeWithPiecesType(PiecesType piecesType);

  bool checkPiecesTypeInMission(PiecesType piecesType) const;
  void increaseFixedTypeStatistic(StatisticTypeEnum type, int32_t number);
  // The progress actually added: cut to what the target still needs, 0 for a mission not targeted.
  int32_t tryCompleteMissionProgress(MissionTypeEnum missionType, int32_t completeNumber);
  void completeMissionDelayTime(MissionTypeEnum missionType);

  void completeNormalPiecesCollectMissionWithChain(MatchChain* chain);
  // recordMission may be null: the progress then gets a record of its own.
  bool completeNormalPiecesCollectMission(Pieces* pieces, RecordMission* recordMission, int32_t option_1);
  void completeEffectPiecesCollectMission(PiecesEffectType piecesEffect, int32_t column, int32_t row);
  void completeFixedTypeMission(MissionTypeEnum missionType, int32_t column, int32_t row);
  void completeItemMatchMission(ItemBase* item, int32_t column, int32_t row, int32_t decreaseLevel);
  void initMissionCompleteNum(MissionTypeEnum missionType, int32_t num);

  float getMissionDelayTime() const { return missionDelayTime; }

 private:
  // Adds progress and, when any was added, a record of its own with one unit.
  int32_t completeWithOwnRecord(MissionTypeEnum missionType, int32_t amount, int32_t column, int32_t row,
                                int32_t option_1, int32_t option_2);

  float missionDelayTime = 0.0f;
};

}  // namespace MatchThree
