/*
 * Keeps the numbers a level runs on: moves made, steps or seconds left, scores, mission targets
 * and progress. The limits and missions are zeroed first, then filled from level data, and only
 * then can initGameStart derive the running counters from them and from the elements already
 * recorded on the board. During play consumeStep and decreaseRemainTime change the counters, while
 * the limit and mission queries only compare progress with targets. The draws at the end pick a
 * colour or a collect mission from the same tables, so they depend on the move count and on what
 * is still on the board.
 */
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/WrapMath.h"

namespace MatchThree {

// Puts the level state back to its defaults before new level data is filled in. Calling it after
// the limits or mission targets were set would wipe them, and initGameStart would then start from
// zero.
void MatchDataPool::resetLevelValues() {
  const Zorvin::SafeInt zero(0);
  MoveStep = zero;
  TimeLimit = zero;
  StepLimit = zero;
  OneStarScore = zero;
  TwoStarScore = zero;
  ThreeStarScore = zero;
  CurrentScore = zero;
  NeedCreateCollectNum = 0;
  ExistJamNum = 0;
  ChameleonStep = 0;
  ChameleonNum = 0;
  GemPouchWeightLineH = 0;
  GemPouchWeightLineV = 0;
  GemPouchWeightBomb = 0;
  GemPouchWeightFish = 0;
  GemPouchWeightColor = 0;
  globalLockDropTimes = 0;
  globalLockSwapTimes = 0;

  InfiniteStep = false;
  IsCollectMission = false;
  DoubleAmountFish = false;
  ExistFenceThisRound = false;
  SkillStrikedThisRound = false;
  HavePiecesObstacleMatched = false;
  HadSkipShowTime = false;

  MissionMaxPriority = Mission_None;
  MissionMinPriority = Mission_None;
  // This starts at 1 and preHandleDataAfterLevelDataLoaded lowers it to 0 when the level turns out
  // not to be a collect mission.
  CollectMinNum = 1;
  EggCreateNum = 4;
  // The fence settings are read from the configuration again, so a value changed during one level
  // does not carry over into the next.
  FenceMatchEnable = MatchConfig::Cof_FenceMatchEnable;
  FenceBreakMatch = MatchConfig::Cof_FenceBreakNormalRoundMatch;

  recordAddEffectList.clear();
  randomAddEffectList.clear();
  recordEmptyList.clear();
  recordWellSetPiecesPosList.clear();
  colorProbabilityList.clear();
  missionTargetList.clear();
  missionProgressList.clear();
  missionNeedRemoveAll.clear();
  collectExpectList.clear();
  magicboxMatchPriorityList.clear();
  transmitCopyList.clear();
  recordEleByIdDic.clear();
  fenceRecordList.clear();
  randomBearDataList.clear();
  couldRandomBearPosList.clear();
  couldRandomCollectionCreatePosList.clear();
  couldRandomPenguinPosDic.clear();
  couldRandomGummyPackagePosDic.clear();
  giftRandomDataList.clear();
  elementDropControlInfoMap.clear();
  fishFixedTargetConfigList.clear();
  scoreRecordList.clear();
  // The list holds plain pointers to pooled records, so they are handed back first; clearing first
  // would lose the pointers needed to despawn them.
  for (RecordMission* record : missionRecordList) objPoolRecordMission.despawn(record);
  missionRecordList.clear();
  statisticList.clear();

  lightBulbChangeColorEnable = {PiecesType_A, PiecesType_B, PiecesType_E, PiecesType_D};
  normalPiecesTypeEnable.clear();
  normalPiecesTypeColorAim.clear();
  // Each colour gets an explicit false entry. Until some are enabled, the even draw in
  // randomGetPiecesTypeExcludeList finds no candidate and returns PiecesType_None.
  for (PiecesType colour : NormalPiecesTypeOrder) {
    normalPiecesTypeEnable[colour] = false;
    normalPiecesTypeColorAim[colour] = false;
  }
}

// Needs IsCollectMission and the type records to be filled already, because it decides on the
// first and counts jam from the second.
void MatchDataPool::preHandleDataAfterLevelDataLoaded() {
  if (!IsCollectMission) CollectMinNum = 0;
  ExistJamNum = getElementCountInMatchZone(Ele_Jam, false);
}

// Starts a run from the loaded level. StepLimit, TimeLimit, missionNeedRemoveAll and the element
// records must be complete by now, since remaining counters and remove-all targets are computed
// here once and not refreshed later in this method's absence.
void MatchDataPool::initGameStart() {
  CurrentScore = Zorvin::SafeInt(0);
  NeedCreateChameleonNum = 0;
  HadChocolateMatched = false;
  HadMarshmallowMatched = false;
  HadWhiteChocMatched = false;
  CreateChocolateNum = 0;
  CreateWhiteChocNum = 0;
  CreateMarshmallowNum = 0;
  MoveStep = Zorvin::SafeInt(0);

  RemainStep = Zorvin::SafeInt(StepLimit.GetValue());
  RemainStepCompleteMission = Zorvin::SafeInt(0);
  RemainTime = Zorvin::SafeFloat(static_cast<float>(TimeLimit.GetValue()));

  // A step limit takes precedence: with StepLimit 20 and TimeLimit 60 the level counts steps, and
  // the time limit is not consulted.
  if (StepLimit.GetValue() > 0) {
    MissionLimitType = MissionLimit_Step;
  } else if (TimeLimit.GetValue() > 0) {
    MissionLimitType = MissionLimit_Time;
  }

  // For a remove-all mission the target is whatever stands on the board at the start, replacing
  // any number loaded earlier. With 7 chocolate and 2 white chocolate recorded, the chocolate
  // target becomes 9. Mission types without a case keep their loaded target.
  for (const auto& [mission, needAll] : missionNeedRemoveAll) {
    if (!needAll) continue;
    switch (mission) {
      case Mission_Ice:
        missionTargetList[mission] = getElementCount(Ele_Ice, false);
        break;
      case Mission_Chocolate:
        missionTargetList[mission] =
            wrapAdd(getElementCount(Ele_Chocolate, false), getElementCount(Ele_WhiteChoc, false));
        break;
      case Mission_Marshmallow:
        missionTargetList[mission] = getElementCount(Ele_Marshmallow_Lump, false);
        break;
      case Mission_Butter:
        missionTargetList[mission] = getElementCount(Ele_Butter, false);
        break;
      default:
        break;
    }
  }

  ExistFenceThisRound = getElementCount(Ele_Fence, false) > 0;
  scoreRecordList.clear();
  // Same order as in resetLevelValues: records go back to the pool before their pointers are
  // dropped, so a new run starts with no mission records.
  for (RecordMission* record : missionRecordList) objPoolRecordMission.despawn(record);
  missionRecordList.clear();
  statisticList.clear();

  setTotalMoveLine();
  setRecordTransmitOutColumn();
}

// ---------------------------------------------------------------------------------------------------
// Steps, time and limits

void MatchDataPool::consumeStep() {
  // The move number rises on each call, on timed levels too, because colour weights, collectable
  // timing and chameleon timing are all keyed to it.
  MoveStep = MoveStep + 1;
  const int32_t moves = MoveStep.GetValue();

  const bool stepLevel = MissionLimitType == MissionLimit_Step;
  bool useStep = stepLevel;
  // With InfiniteStep outside a coin level, the last step is held back until move 500. RemainStep
  // 2 at move 30 still drops to 1, but from then on it stays at 1, and the call for move 500 takes
  // it to 0.
  if (InfiniteStep && RemainStep.GetValue() <= 1 && !CoinLevel) useStep = stepLevel && moves >= 500;
  if (useStep) {
    RemainStep = RemainStep - 1;
    // Posted after the subtraction, so the message carries the new remaining count.
    MsgFactory::NewMsgStepConsume(1, moves, RemainStep.GetValue())->Post();
  }

  // Collectables already delivered and those still on the board both count as created. With 2
  // delivered and 1 on the board, entry 4 of collectExpectList is looked up; if it says 12,
  // another one is requested on move 12, provided the missions need more than 3 in total.
  const int32_t collected = wrapAdd(getCollectMissionCollectedNum(), getCollectMissionCurrentNum());
  const int32_t* dueAt = collectExpectList.tryGet(wrapAdd(collected, 1));
  if (dueAt != nullptr && *dueAt == moves && collected < getCollectMissionTotalNeedNum()) {
    NeedCreateCollectNum = wrapAdd(NeedCreateCollectNum, 1);
  }

  // The lower bound on ChameleonStep also keeps the modulo from dividing by zero. The request is
  // reset before the test, so it lasts for one move: with step 3 and number 2, moves 3, 6 and 9
  // ask for two and the moves between ask for none.
  if (ChameleonStep >= 1 && ChameleonNum >= 1) {
    NeedCreateChameleonNum = 0;
    if (moves % ChameleonStep == 0) NeedCreateChameleonNum = ChameleonNum;
  }
}

void MatchDataPool::decreaseRemainTime(float dTime) {
  if (MissionLimitType != MissionLimit_Time) return;
  const float remain = RemainTime.GetValue();
  // Written as a negated comparison so that a NaN also returns here. Below, the result is floored
  // at zero: 0.01 seconds left minus 0.016 gives 0.
  if (!(remain > 0.0f)) return;
  const float next = remain - dTime;
  RemainTime = Zorvin::SafeFloat(next > 0.0f ? next : 0.0f);
}

// A level without a recognised limit type counts as over.
bool MatchDataPool::checkLimitOver() const {
  switch (MissionLimitType) {
    case MissionLimit_Step:
      return RemainStep.GetValue() <= 0;
    case MissionLimit_Time:
      return RemainTime.GetValue() <= 0.0f;
    default:
      return true;
  }
}

// ---------------------------------------------------------------------------------------------------
// Missions

bool MatchDataPool::checkMissionComplete() const {
  // Without any mission target the level is judged by score: it is complete only when the limit is
  // used up and the one-star score is reached. Reaching the score early does not end it.
  if (missionTargetList.empty()) {
    bool limitUsedUp = false;
    if (MissionLimitType == MissionLimit_Step) {
      limitUsedUp = RemainStep.GetValue() <= 0;
    } else if (MissionLimitType == MissionLimit_Time) {
      limitUsedUp = RemainTime.GetValue() <= 0.0f;
    }
    return limitUsedUp && CurrentScore.GetValue() >= OneStarScore.GetValue();
  }
  for (const auto& [mission, target] : missionTargetList) {
    if (getFixedMissionProgressNum(mission) < target) return false;
  }
  return true;
}

// A mission the level does not have counts as complete, so callers need not check first whether it
// exists.
bool MatchDataPool::checkFixedMissionComplete(MissionTypeEnum type) const {
  const int32_t* target = missionTargetList.tryGet(type);
  if (target == nullptr) return true;
  return getFixedMissionProgressNum(type) >= *target;
}

// Only the chocolate mission can become impossible. While it is unfinished, something that is or
// yields chocolate must remain: chocolate, a chocolate machine or white chocolate.
bool MatchDataPool::checkMissionPossible() const {
  const int32_t* target = missionTargetList.tryGet(Mission_Chocolate);
  if (target == nullptr || getFixedMissionProgressNum(Mission_Chocolate) >= *target) return true;
  return getElementCount(Ele_Chocolate, false) > 0 || getElementCount(Ele_ChocMachine, false) > 0 ||
         getElementCount(Ele_WhiteChoc, false) > 0;
}

// The -1 separates a mission that is absent from one whose target is 0.
int32_t MatchDataPool::getFixedMissionTarget(MissionTypeEnum type) const {
  const int32_t* target = missionTargetList.tryGet(type);
  return target == nullptr ? -1 : *target;
}

int32_t MatchDataPool::getFixedMissionProgressNum(MissionTypeEnum type) const {
  const int32_t* progress = missionProgressList.tryGet(type);
  return progress == nullptr ? 0 : *progress;
}

// The difference is not cut off at zero: target 10 with progress 12 gives -2, while an absent or
// non-positive target gives 0.
int32_t MatchDataPool::getFixedMissionNecessaryNum(MissionTypeEnum type) const {
  const int32_t* target = missionTargetList.tryGet(type);
  if (target == nullptr || *target <= 0) return 0;
  return wrapSub(*target, getFixedMissionProgressNum(type));
}

int32_t MatchDataPool::getCollectMissionCollectedNum() const {
  return wrapAdd(getFixedMissionProgressNum(Mission_CollectA), getFixedMissionProgressNum(Mission_CollectB));
}

// Counts the collectables still on the board through the type records, so an item that was placed
// but not recorded is missed.
int32_t MatchDataPool::getCollectMissionCurrentNum() const {
  return wrapAdd(getElementCount(Ele_CollectA, false), getElementCount(Ele_CollectB, false));
}

int32_t MatchDataPool::getCollectMissionTotalNeedNum() const {
  const int32_t* a = missionTargetList.tryGet(Mission_CollectA);
  const int32_t* b = missionTargetList.tryGet(Mission_CollectB);
  return wrapAdd(a == nullptr ? 0 : *a, b == nullptr ? 0 : *b);
}

bool MatchDataPool::getMissionNeedRemoveAll(MissionTypeEnum type) const {
  const bool* need = missionNeedRemoveAll.tryGet(type);
  return need != nullptr && *need;
}

void MatchDataPool::setMissionNeedRemoveAll(MissionTypeEnum type, bool need) {
  missionNeedRemoveAll[type] = need;
}

bool MatchDataPool::isModeRM() { return MatchConfig::Cof_MatchModel == 2; }

bool MatchDataPool::isPiecesTypeBeColorAimLocked(PiecesType piecesType) const {
  const bool* mark = normalPiecesTypeColorAim.tryGet(piecesType);
  return mark != nullptr && *mark;
}

// ---------------------------------------------------------------------------------------------------
// Colour and collectable draws

PiecesType MatchDataPool::randomGetPiecesType(bool controlProbability) {
  return randomGetPiecesTypeExcludeList(controlProbability, nullptr);
}

PiecesType MatchDataPool::randomGetPiecesType(bool controlProbability, PiecesType excludeType) {
  // The list is borrowed from a pool and must go back after the draw. PiecesType_None is not
  // added, so it rules nothing out.
  std::vector<PiecesType>* excludeList = spawnPiecesTypeList();
  if (excludeType != PiecesType_None) excludeList->push_back(excludeType);
  const PiecesType result = randomGetPiecesTypeExcludeList(controlProbability, excludeList);
  despawnPiecesTypeList(excludeList);
  return result;
}

// Draws in two stages: first by the weights that apply to the current move, then evenly among the
// enabled colours if no weight row gave a result. In the first stage the weights alone decide; the
// enabled flags are read only in the second.
PiecesType MatchDataPool::randomGetPiecesTypeExcludeList(bool controlProbability,
                                                         const std::vector<PiecesType>* excludeList) {
  auto excluded = [excludeList](PiecesType colour) {
    return excludeList != nullptr && !excludeList->empty() &&
           std::find(excludeList->begin(), excludeList->end(), colour) != excludeList->end();
  };

  if (controlProbability) {
    const int32_t moves = MoveStep.GetValue();
    for (const std::vector<int32_t>& weights : colorProbabilityList) {
      // Entry 0 of a row is the move from which it applies, and the rest are weights in
      // NormalPiecesTypeOrder. The first usable row wins, so row order matters: at move 12, rows
      // starting at 10 and 0 use the first one only if it is listed first.
      if (weights.size() <= 1 || moves < weights[0]) continue;
      // Entries past the last colour have no colour to give and are left out of both passes.
      const std::size_t last = std::min(weights.size() - 1, NormalPiecesTypeOrder.size());
      int64_t sum = 0;
      for (std::size_t i = 1; i <= last; ++i) {
        if (!excluded(NormalPiecesTypeOrder[i - 1])) sum += weights[i];
      }
      // A row whose colours are all excluded or weigh nothing is passed over, and the next row
      // gets its chance.
      if (sum == 0) continue;
      // The sum is 64-bit but the draw takes 32-bit bounds, so a larger sum is capped instead of
      // wrapping.
      const int32_t drawTop = sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                                        : static_cast<int32_t>(sum);
      // Running totals turn the number into a colour. With weights 20, 30 and 50, a draw of 35
      // passes the total 20 and stops at 50, the second colour. Drawing from 1 keeps a leading
      // colour of weight 0 from being picked.
      const int32_t r = RandomInt(1, drawTop);
      int64_t total = 0;
      for (std::size_t i = 1; i <= last; ++i) {
        const PiecesType colour = NormalPiecesTypeOrder[i - 1];
        if (excluded(colour)) continue;
        total += weights[i];
        if (total >= r) return colour;
      }
    }
  }

  // This member is scratch space, rebuilt on each draw that gets this far; nothing may rely on its
  // contents between calls.
  randomPiecesEnableType.clear();
  for (PiecesType colour : NormalPiecesTypeOrder) {
    const bool* enabled = normalPiecesTypeEnable.tryGet(colour);
    if (enabled != nullptr && *enabled && !excluded(colour)) randomPiecesEnableType.push_back(colour);
  }
  if (randomPiecesEnableType.empty()) return PiecesType_None;
  return randomPiecesEnableType[static_cast<std::size_t>(
      RandomInt(0, static_cast<int32_t>(randomPiecesEnableType.size()) - 1))];
}

MissionTypeEnum MatchDataPool::randomGetMissionCollectType() const {
  std::vector<MissionTypeEnum> candidates;
  for (const auto& [mission, target] : missionTargetList) {
    MyElement element;
    if (mission == Mission_CollectB) {
      element = Ele_CollectB;
    } else if (mission == Mission_CollectA) {
      element = Ele_CollectA;
    } else {
      continue;
    }
    // Items on the board count as well, so no surplus is created. With target 6, 3 delivered and 2
    // on the board the mission qualifies; with 3 on the board it does not.
    if (wrapAdd(getFixedMissionProgressNum(mission), getElementCount(element, false)) < target) {
      candidates.push_back(mission);
    }
  }
  if (candidates.empty()) return Mission_None;
  return candidates[static_cast<std::size_t>(RandomInt(0, static_cast<int32_t>(candidates.size()) - 1))];
}

}  // namespace MatchThree
