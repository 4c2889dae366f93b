#pragma once

#include <cstdint>
#include <vector>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/OrderedMap.h"

namespace MatchThree {

// Boards split into zones played one after another: focus windows listed by the level, or bands cut by
// walls, played from the top band down. Only the current zone is the match zone; each zone brings its own
// share of the mission targets, and once it has, the turn settlement moves the focus on.
class OverSizeChessboardControl : public BaseControl {
 public:
  using MissionTargetMap = OrderedMap<MissionTypeEnum, int32_t>;

  // Seconds a move into the next wall band takes, and the gap between two of its exits opening.
  static constexpr float WallMoveDuration = 1.5f;
  static constexpr float ExitOpenGap = 0.08f;
  // The last part of a wall move, when the items left above are handed on.
  static constexpr float WallMoveLastPart = 0.5f;

  explicit OverSizeChessboardControl(MatchDataPool* level) : BaseControl(level) {}

  void initData() override;
  void readyAfterInitChessBoard() override;
  void update(float dTime) override;
  bool handleComplete() override { return movingStage == 0; }

  // The current zone's share is reached and a zone follows.
  bool isWillChangeFocus() const;
  // Moves the focus to the next zone and returns its index; -1 when not waiting or in the last zone.
  int32_t checkMoveChessboardFocus();
  // A remove-all target grew: the current share grows with it when it holds the type.
  void addMissionTargetNum(MissionTypeEnum missionType, int32_t count);

  // The share of that zone, or null for an index out of range.
  const MissionTargetMap* getZoneMissionTarget(int32_t zoneIndex) const;
  const MissionTargetMap* getCurrentMissionTarget() const { return &currentTargetList; }
  // The sum of the mission's shares over the zones before the current one.
  int32_t getCompleteZoneMissionCount(MissionTypeEnum missionType) const;
  // Items of the kind with a level above 0 on the match zone (its overlap included), of that level when
  // fixedLevel is 0 or more: their number, or the sum of their levels with multiLevel.
  int32_t getElementCountInChessboard(MyElement eleType, bool multiLevel, int32_t fixedLevel) const;

  int32_t focusIndex = 0;
  bool isWaitIntoNextZone = false;
  int32_t movingStage = 0;
  int32_t movingLockReleaseHandleCount = 0;
  int32_t movingLockReleaseCount = 0;
  float movingLockReleaseTime = 0.0f;
  float remainMoveTime = 0.0f;
  std::vector<MissionTargetMap> subZoneMissionTargetList;
  MissionTargetMap currentTargetList;
  // Per wall, in wall order: the hidden portal entrances above it.
  OrderedMap<int32_t, std::vector<CoordinateInt>> autoLinkEntranceMap;
  // Per zone below a wall: the hidden portal exits at its top, left to right.
  OrderedMap<int32_t, std::vector<CoordinateInt>> autoLinkExitMap;

 private:
  void splitWallSubZone();
  void refreshZoneData();
  void takeCurrentZoneTarget();
  MissionTargetMap computeZoneShare(std::vector<MissionTypeEnum>& additional) const;
  bool isZoneCollectWorkClear() const;
  bool isCurrentZoneComplete() const;
  void updateMove(float dTime);
  void openNextExit(float dTime);
  void finishWallMove();
  const std::vector<CoordinateInt>* currentExitList() const;
};

}  // namespace MatchThree
