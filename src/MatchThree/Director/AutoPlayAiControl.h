#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

class MatchChain;
class MatchDataPool;
class MatchSwap;
class MissionControl;

// One scored possible swap of a decision.
class OperateEstimate {
 public:
  MatchSwap* matchSwap = nullptr;
  MatchChain* matchChain = nullptr;  // not filled
  int32_t score = 0;
};

// The recommended operation: a tap on the start cell, or a swap from the start cell to the end cell.
// With no possible swap both cells are (-1, -1).
struct OperateInfoStr {
  bool douleClickMatch = false;
  int32_t startColumn = -1;
  int32_t startRow = -1;
  int32_t endColumn = -1;
  int32_t endRow = -1;
};

// The autoplay: scores every possible swap of the move search with a fixed table of points and
// recommends the best. It draws nothing from either random stream.
class AutoPlayAiControl {
 public:
  static constexpr int32_t Score_CompleteMission = 50;
  static constexpr int32_t Score_ColorWithColor = 1000;
  static constexpr int32_t Score_ColorWithOtherEffect = 900;
  static constexpr int32_t Score_FishWithOtherEffect = 200;
  static constexpr int32_t Score_BombWithLine_Score = 100;
  static constexpr int32_t Score_CombineCreateColor = 800;
  static constexpr int32_t Score_CombineCreateBomb = 10;
  static constexpr int32_t Score_CombineCreateOther = 5;
  static constexpr int32_t Score_DoubleClickFish = 30;
  static constexpr int32_t Score_DoubleClickBomb = 20;
  static constexpr int32_t Score_DoubleClickLine = 20;

  AutoPlayAiControl(MatchDataPool* level, MissionControl* missonControl);
  AutoPlayAiControl(const AutoPlayAiControl&) = delete;
  AutoPlayAiControl& operator=(const AutoPlayAiControl&) = delete;

  // Sizes the scoring lists for a board of cells cells, so that a gesture's scoring allocates nothing.
  void reserveForLevel(std::size_t cells);

  OperateInfoStr getCommendOperate();
  // The highest-scored possible swap, the first of equal scores in the search's order; null for none.
  MatchSwap* getMostValueMatchSwap();

  int32_t estimateWithFixedOperate(MatchSwap* swap);
  int32_t estimateSwapEffectWithEffect(MatchSwap* swap) const;
  int32_t estimateDoubleClickEffect(MatchSwap* swap) const;
  int32_t estimateSwapMatchChain(MatchSwap* swap);
  int32_t estimateMatchChainCreateEffect(const std::vector<MatchChain*>& chains) const;
  int32_t estimateMatchChainCreateEffect(const MatchChain* chain) const;
  int32_t estimateMatchChainCompleteMission(const std::vector<MatchChain*>& chains) const;
  int32_t estimateMatchChainCompleteMission(MatchChain* chain) const;
  int32_t estimateMatchChainCompleteFixedMission_Pieces(const MatchChain* chain) const;
  int32_t estimateMatchCompleteFixedMission_Ice(const std::vector<CoordinateInt>& cells) const;
  int32_t estimateMatchCompleteFixedMission_BearBottomIce(const std::vector<CoordinateInt>& cells) const;
  // Obstacles add nothing to a swap's score.
  int32_t estimateMatchChainClearObstacle(const std::vector<MatchChain*>& chains) const;
  int32_t estimateMatchChainClearObstacle(const MatchChain* chain) const;
  // Units the mission still needs: target minus progress, 0 when the level has no such mission.
  int32_t getFixedMissionNeedCount(MissionTypeEnum missionType) const;

 protected:
  // Cells of the list that are not covered above the middle layer and hold ice.
  int32_t countUncoveredIce(const std::vector<CoordinateInt>& cells) const;

  MatchDataPool* level;
  MissionControl* missonControl;
  std::vector<OperateEstimate> operateEstimateList;
  std::vector<MatchChain*> matchChainList;
};

}  // namespace MatchThree
