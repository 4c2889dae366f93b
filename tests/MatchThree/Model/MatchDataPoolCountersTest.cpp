/*
 * Exercises the counters and per-level values a MatchDataPool keeps during play: step and time
 * limits, mission targets and progress, due spawns, lock counts and weighted colour draws. The
 * tests write the store's public fields directly, call startWithLimits where a started level is
 * needed, make moves with consumeStep and read the results back. The fixture's recorder hears step
 * messages through the global MsgDispatch, so it records them from whichever store sends them.
 * SetUp and TearDown replace that dispatcher so that messages and registrations do not pass from
 * one test to the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MatchThree/Messages/MsgDispatch.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "support/BoardFromText.h"

namespace MatchThree {
namespace {

// Keeps the step messages it is sent.
class StepRecorder : public MsgDispatchDelegate {
 public:
  struct Step {
    int32_t consumeStep;
    int32_t totalConsumeStep;
    int32_t remainStep;
  };
  // The type test must come first: the static_cast is unchecked and holds only for
  // Msg_StepConsume. The three numbers are copied out, so the recorder keeps no pointer to the
  // message.
  void receiveMsg(MsgDispatchType msg, MsgBase* msgData) override {
    if (msg != Msg_StepConsume) return;
    const auto* step = static_cast<MsgStepConsume*>(msgData);
    steps.push_back({step->consumeStep, step->totalConsumeStep, step->remainStep});
  }
  std::vector<Step> steps;
};

// An item of a chosen element type with a level.
class CountedItem : public ItemBase {
 public:
  CountedItem(MyElement type, int32_t level) {
    setElementType(type);
    setItemLevel(level);
  }
};

class MatchDataPoolCountersTest : public ::testing::Test {
 protected:
  // The dispatcher is destroyed before the recorder registers, which leaves a fresh instance
  // without earlier receivers. The text gives a board of columns 0 to 3 and rows 0 to 2.
  void SetUp() override {
    MsgDispatch::destroyInstance();
    MsgDispatch::getInstance()->registMsgReceive(&recorder);
    testsupport::boardFromText(store, "....\n....\n....");
  }
  // The dispatcher holds the address of the recorder, a fixture member, so it has to go before the
  // fixture does.
  void TearDown() override {
    MsgDispatch::destroyInstance();
    MsgFactory::resetForTests();
  }

  // The limits must be stored before initGameStart, which loads RemainStep and RemainTime from
  // them and picks the limit type.
  void startWithLimits(int32_t steps, int32_t seconds) {
    store.StepLimit = Zorvin::SafeInt(steps);
    store.TimeLimit = Zorvin::SafeInt(seconds);
    store.initGameStart();
  }

  // The result of the add is dropped, so a test has to choose a cell whose layer is still free; a
  // refused item would be missing from the counts.
  void place(MyElement type, int32_t column, int32_t row, int32_t level = 1) {
    store.addItemToCBAndRecord(store.makeItem<CountedItem>(type, level), column, row);
  }

  // Members are destroyed in reverse order, so statics is built before the store and outlives it.
  testsupport::ScopedStoreStatics statics;
  MatchDataPool store;
  StepRecorder recorder;
};

// The fields are first given values other than those initData sets, so a skipped reset shows up.
// The step-consume lock and RemainStep are the counterexamples and must come through unchanged.
TEST_F(MatchDataPoolCountersTest, InitDataResetsTheLevelValues) {
  store.StepLimit = Zorvin::SafeInt(5);
  store.InfiniteStep = true;
  store.EggCreateNum = 9;
  store.CollectMinNum = 7;
  store.increaseGlobalDropLock();
  store.increaseGlobalSwapLock();
  store.increaseStepConsumeAutoChangeLock();
  store.missionTargetList[Mission_Ice] = 3;
  store.recordEmptyList.emplace_back(1, 1);
  store.couldRandomPenguinPosDic[2].emplace_back(0, 0);
  store.RemainStep = Zorvin::SafeInt(4);
  // Turned off before initData so that the false expected of the store's own FenceMatchEnable
  // comes from the config.
  MatchConfig::Cof_FenceMatchEnable = false;
  store.initData();
  EXPECT_EQ(store.StepLimit.GetValue(), 0);
  EXPECT_FALSE(store.InfiniteStep);
  EXPECT_EQ(store.EggCreateNum, 4);
  EXPECT_EQ(store.CollectMinNum, 1);
  EXPECT_FALSE(store.isGlobalDropLocked());
  EXPECT_FALSE(store.isGlobalSwapLocked());
  EXPECT_TRUE(store.isStepConsumeAutoChangeLock());  // not a per-level value
  EXPECT_EQ(store.RemainStep.GetValue(), 4);         // set at the start of play
  EXPECT_TRUE(store.missionTargetList.empty());
  EXPECT_TRUE(store.recordEmptyList.empty());
  EXPECT_TRUE(store.couldRandomPenguinPosDic.empty());
  EXPECT_FALSE(store.FenceMatchEnable);
  EXPECT_TRUE(store.FenceBreakMatch);
  // Comparing vectors checks order as well as content: E comes before D, and C and F are absent.
  EXPECT_EQ(store.lightBulbChangeColorEnable,
            (std::vector<PiecesType>{PiecesType_A, PiecesType_B, PiecesType_E, PiecesType_D}));
  // A failed ASSERT stops the test here, since begin() of an empty container must not be
  // dereferenced below.
  ASSERT_EQ(store.normalPiecesTypeEnable.size(), 6u);
  EXPECT_EQ(store.normalPiecesTypeEnable.begin()->first, PiecesType_A);
  EXPECT_FALSE(store.isPiecesTypeBeColorAimLocked(PiecesType_C));
}

// A step limit wins over a time limit: 20 steps with 60 seconds gives a step level, although
// RemainTime is loaded too. With neither limit set, checkLimitOver is true from the very start.
TEST_F(MatchDataPoolCountersTest, LimitTypeAtTheStartOfPlay) {
  startWithLimits(20, 60);
  EXPECT_EQ(store.MissionLimitType, MissionLimit_Step);
  EXPECT_EQ(store.RemainStep.GetValue(), 20);
  EXPECT_FLOAT_EQ(store.RemainTime.GetValue(), 60.0f);

  MatchDataPool timeStore;
  testsupport::boardFromText(timeStore, "..");
  timeStore.TimeLimit = Zorvin::SafeInt(60);
  timeStore.initGameStart();
  EXPECT_EQ(timeStore.MissionLimitType, MissionLimit_Time);
  EXPECT_FALSE(timeStore.checkLimitOver());

  MatchDataPool noLimit;
  testsupport::boardFromText(noLimit, "..");
  noLimit.initGameStart();
  EXPECT_EQ(noLimit.MissionLimitType, MissionLimit_None);
  EXPECT_TRUE(noLimit.checkLimitOver());
}

// With 2 steps, move 1 lowers RemainStep to 1 and sends a message. Moves 2 to 499 still raise
// MoveStep but leave RemainStep at 1 and send nothing. Move 500 takes the last step, so exactly
// two messages exist, with totals 1 and 500.
TEST_F(MatchDataPoolCountersTest, InfiniteStepHoldsTheLastStepUntilMove500) {
  startWithLimits(2, 0);
  store.InfiniteStep = true;
  store.consumeStep();
  EXPECT_EQ(store.RemainStep.GetValue(), 1);
  ASSERT_EQ(recorder.steps.size(), 1u);
  EXPECT_EQ(recorder.steps[0].consumeStep, 1);
  EXPECT_EQ(recorder.steps[0].totalConsumeStep, 1);
  EXPECT_EQ(recorder.steps[0].remainStep, 1);
  for (int move = 2; move <= 499; ++move) store.consumeStep();
  EXPECT_EQ(store.RemainStep.GetValue(), 1);
  EXPECT_EQ(recorder.steps.size(), 1u);
  EXPECT_FALSE(store.checkLimitOver());
  store.consumeStep();
  EXPECT_EQ(store.MoveStep.GetValue(), 500);
  EXPECT_EQ(store.RemainStep.GetValue(), 0);
  ASSERT_EQ(recorder.steps.size(), 2u);
  EXPECT_EQ(recorder.steps[1].totalConsumeStep, 500);
  EXPECT_EQ(recorder.steps[1].remainStep, 0);
  EXPECT_TRUE(store.checkLimitOver());
}

// CoinLevel overrides the hold of InfiniteStep, so two moves take 2 steps down to 0 with a message
// for each. On a time level the moves raise MoveStep but neither lower RemainStep nor send a
// message.
TEST_F(MatchDataPoolCountersTest, CoinLevelsAndTimeLevelsCountStepsNormally) {
  startWithLimits(2, 0);
  store.InfiniteStep = true;
  store.CoinLevel = true;
  store.consumeStep();
  store.consumeStep();
  EXPECT_EQ(store.RemainStep.GetValue(), 0);
  EXPECT_EQ(recorder.steps.size(), 2u);

  // Both stores report to the same recorder, so the two messages of the first must be cleared
  // before silence from the second can be checked.
  recorder.steps.clear();
  MatchDataPool timeStore;
  testsupport::boardFromText(timeStore, "..");
  timeStore.TimeLimit = Zorvin::SafeInt(30);
  timeStore.initGameStart();
  timeStore.consumeStep();
  timeStore.consumeStep();
  EXPECT_EQ(timeStore.MoveStep.GetValue(), 2);
  EXPECT_EQ(timeStore.RemainStep.GetValue(), 0);
  EXPECT_TRUE(recorder.steps.empty());
}

// The number due holds for one move only: with a ChameleonStep of 3 it is 2 on moves 3, 6 and 9
// and back to 0 on the move after.
TEST_F(MatchDataPoolCountersTest, ChameleonsAreDueEveryFewMoves) {
  startWithLimits(30, 0);
  store.ChameleonStep = 3;
  store.ChameleonNum = 2;
  for (int move = 1; move <= 10; ++move) {
    store.consumeStep();
    EXPECT_EQ(store.NeedCreateChameleonNum, move % 3 == 0 ? 2 : 0) << move;
  }
}

// collectExpectList is keyed by which collectable comes next and holds the move it is due on. One
// collected and one on the board make the next the third, due on move 5. The due count then stays
// at 1 on move 6 instead of falling back.
TEST_F(MatchDataPoolCountersTest, CollectablesFallDueAtTheirMove) {
  store.missionTargetList[Mission_CollectA] = 3;
  store.missionProgressList[Mission_CollectA] = 1;
  store.collectExpectList[3] = 5;
  place(Ele_CollectA, 0, 0);
  startWithLimits(30, 0);
  for (int move = 1; move <= 6; ++move) {
    store.consumeStep();
    EXPECT_EQ(store.NeedCreateCollectNum, move >= 5 ? 1 : 0) << move;
  }
  // With the collectables already complete (one collected, one on the board), a due move creates none.
  store.missionTargetList[Mission_CollectA] = 2;
  // Six moves are done, so the next consumeStep is move 7 and meets this entry exactly. Only the
  // lowered target can then keep the count at 0.
  store.collectExpectList[3] = 7;
  // Without this the 1 left over from move 5 would still be there.
  store.NeedCreateCollectNum = 0;
  store.consumeStep();
  EXPECT_EQ(store.NeedCreateCollectNum, 0);
}

// For flagged missions the start of play replaces the target of 99 with what the board holds.
// White chocolate counts towards the chocolate mission, giving 1 + 1 = 2. Butter is not flagged
// and keeps 99, and so does CollectA, because the flag has no effect on the collect mission.
TEST_F(MatchDataPoolCountersTest, RemoveAllMissionsCountTheBoardAtStart) {
  // Fills the whole board: i = 7, for example, lands in column 3, row 1.
  for (int32_t i = 0; i < 12; ++i) place(Ele_Ice, i % 4, i / 4);
  place(Ele_Chocolate, 0, 0);
  place(Ele_WhiteChoc, 1, 0);
  store.missionTargetList[Mission_Ice] = 99;
  store.missionTargetList[Mission_Chocolate] = 99;
  store.missionTargetList[Mission_Butter] = 99;
  store.missionTargetList[Mission_CollectA] = 99;
  store.setMissionNeedRemoveAll(Mission_Ice, true);
  store.setMissionNeedRemoveAll(Mission_Chocolate, true);
  store.setMissionNeedRemoveAll(Mission_Butter, false);
  store.setMissionNeedRemoveAll(Mission_CollectA, true);
  startWithLimits(10, 0);
  EXPECT_EQ(store.getFixedMissionTarget(Mission_Ice), 12);
  EXPECT_EQ(store.getFixedMissionTarget(Mission_Chocolate), 2);
  EXPECT_EQ(store.getFixedMissionTarget(Mission_Butter), 99);
  EXPECT_EQ(store.getFixedMissionTarget(Mission_CollectA), 99);
  EXPECT_TRUE(store.getMissionNeedRemoveAll(Mission_Ice));
  EXPECT_FALSE(store.getMissionNeedRemoveAll(Mission_Jam));
}

// An unlisted mission counts as complete, with target -1 and necessary number 0. The necessary
// number is not clamped, so Jam with target 1 and progress 4 gives -3.
TEST_F(MatchDataPoolCountersTest, MissionCompletionAndQueries) {
  startWithLimits(5, 0);
  // No missions: complete once the steps are used up with the one-star score.
  store.OneStarScore = Zorvin::SafeInt(100);
  store.CurrentScore = Zorvin::SafeInt(150);
  store.RemainStep = Zorvin::SafeInt(1);
  EXPECT_FALSE(store.checkMissionComplete());
  store.RemainStep = Zorvin::SafeInt(0);
  EXPECT_TRUE(store.checkMissionComplete());
  store.CurrentScore = Zorvin::SafeInt(99);
  EXPECT_FALSE(store.checkMissionComplete());

  store.missionTargetList[Mission_Ice] = 3;
  store.missionProgressList[Mission_Ice] = 2;
  store.missionTargetList[Mission_Jam] = 1;
  store.missionProgressList[Mission_Jam] = 4;
  EXPECT_FALSE(store.checkMissionComplete());
  EXPECT_FALSE(store.checkFixedMissionComplete(Mission_Ice));
  EXPECT_TRUE(store.checkFixedMissionComplete(Mission_Jam));
  EXPECT_TRUE(store.checkFixedMissionComplete(Mission_Butter));
  EXPECT_EQ(store.getFixedMissionNecessaryNum(Mission_Ice), 1);
  EXPECT_EQ(store.getFixedMissionNecessaryNum(Mission_Jam), -3);
  EXPECT_EQ(store.getFixedMissionTarget(Mission_Butter), -1);
  EXPECT_EQ(store.getFixedMissionNecessaryNum(Mission_Butter), 0);
  EXPECT_EQ(store.getFixedMissionProgressNum(Mission_Butter), 0);
  // The score is still 99 against a one-star score of 100, so this success shows that the score
  // rule applies only while no missions are listed.
  store.missionProgressList[Mission_Ice] = 3;
  EXPECT_TRUE(store.checkMissionComplete());

  // CollectA has no progress entry and counts as 0. The totals cover both kinds: 2 + 3 needed, 0 +
  // 1 collected, and one item on the board.
  store.missionTargetList[Mission_CollectA] = 2;
  store.missionTargetList[Mission_CollectB] = 3;
  store.missionProgressList[Mission_CollectB] = 1;
  place(Ele_CollectB, 0, 0);
  EXPECT_EQ(store.getCollectMissionTotalNeedNum(), 5);
  EXPECT_EQ(store.getCollectMissionCollectedNum(), 1);
  EXPECT_EQ(store.getCollectMissionCurrentNum(), 1);
}

TEST_F(MatchDataPoolCountersTest, ChocolateMissionNeedsAChocolateSource) {
  startWithLimits(5, 0);
  EXPECT_TRUE(store.checkMissionPossible());
  store.missionTargetList[Mission_Chocolate] = 2;
  store.missionProgressList[Mission_Chocolate] = 0;
  EXPECT_FALSE(store.checkMissionPossible());
  place(Ele_ChocMachine, 1, 1);
  EXPECT_TRUE(store.checkMissionPossible());
  // The machine leaves the type index first, so the finished mission has to carry the last check.
  store.removeElementTypeRecordAll(Ele_ChocMachine);
  store.missionProgressList[Mission_Chocolate] = 2;
  EXPECT_TRUE(store.checkMissionPossible());
}

// 0.3 - 0.5 would be -0.2, but the clamp gives exactly 0, hence the exact comparison. A step limit
// of 0 is needed for the clock to run at all.
TEST_F(MatchDataPoolCountersTest, RemainingTimeClampsAtZero) {
  startWithLimits(0, 1);
  store.RemainTime = Zorvin::SafeFloat(0.3f);
  store.decreaseRemainTime(0.5f);
  EXPECT_EQ(store.RemainTime.GetValue(), 0.0f);
  EXPECT_TRUE(store.checkLimitOver());
  store.decreaseRemainTime(0.5f);
  EXPECT_EQ(store.RemainTime.GetValue(), 0.0f);
  // On a step level the clock does not run.
  startWithLimits(3, 1);
  store.decreaseRemainTime(0.5f);
  EXPECT_FLOAT_EQ(store.RemainTime.GetValue(), 1.0f);
}

// The locks are counts, not flags: two increases and one decrease leave 1, which still locks.
TEST_F(MatchDataPoolCountersTest, LocksAndCellCounters) {
  store.increaseGlobalSwapLock();
  store.increaseGlobalSwapLock();
  store.decreaseGlobalSwapLock();
  EXPECT_TRUE(store.isGlobalSwapLocked());
  store.decreaseGlobalDropLock();
  store.increaseGlobalDropLock();
  EXPECT_FALSE(store.isGlobalDropLocked());  // no lower bound: -1 + 1 is still off

  store.lockPiecesTypeBeColorAim(PiecesType_B);
  EXPECT_TRUE(store.isPiecesTypeBeColorAimLocked(PiecesType_B));
  store.unlockPiecesTypeBeColorAim(PiecesType_B);
  EXPECT_FALSE(store.isPiecesTypeBeColorAimLocked(PiecesType_B));
  EXPECT_FALSE(store.isPiecesTypeBeColorAimLocked(PiecesType_None));

  for (ChessBoardStateEnum state : {ChessBoardState_ForbidFill, ChessBoardState_SingleMatch,
                                    ChessboardState_WaitSwallow, ChessBoardState_InvalidMatch}) {
    // The counter runs 1, 2, 1, 0. Had the 5 been added in full, the state would still be set
    // after the second decrease.
    store.increaseStateAtColumnRow(1, 1, state, 1);
    store.increaseStateAtColumnRow(1, 1, state, 5);  // one step whatever the count
    store.decreaseStateAtColumnRow(1, 1, state, 1);
    EXPECT_TRUE(store.getExistStateAtColumnRow(1, 1, state)) << state;
    store.decreaseStateAtColumnRow(1, 1, state, 1);
    EXPECT_FALSE(store.getExistStateAtColumnRow(1, 1, state)) << state;
  }
  // Neither None nor the value 9 has a counter behind it, so both calls must leave all four
  // counters at 0.
  store.increaseStateAtColumnRow(1, 1, ChessBoardState_None, 1);
  store.increaseStateAtColumnRow(1, 1, static_cast<ChessBoardStateEnum>(9), 1);
  EXPECT_FALSE(store.getExistStateAtColumnRow(1, 1, ChessBoardState_None));
  const ChessboardStatus* status = store.getChessboardStatus(1, 1);
  EXPECT_EQ(status->forbidFill + status->singleMatch + status->waitSwallow + status->invalidMatch, 0);

  store.increaseStateAtColumnRow(2, 2, ChessBoardState_InvalidMatch, 1);
  EXPECT_FALSE(store.isMatchValidAtColumnRow(2, 2));
  EXPECT_TRUE(store.isMatchValidAtColumnRow(2, 1));
}

TEST_F(MatchDataPoolCountersTest, ColourDrawsFollowTheWeightRows) {
  // A row starts with the move count from which it applies, followed by the weights of A to F.
  // Move 4 is short of 10 and uses the second row, where only F has weight; move 10 uses the
  // first, where A and B share it.
  store.colorProbabilityList = {{10, 1, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 5}};
  for (PiecesType colour : store.NormalPiecesTypeOrder) store.normalPiecesTypeEnable[colour] = true;
  store.MoveStep = Zorvin::SafeInt(4);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(store.randomGetPiecesType(true), PiecesType_F);
  store.MoveStep = Zorvin::SafeInt(10);
  for (int i = 0; i < 20; ++i) {
    const PiecesType colour = store.randomGetPiecesType(true);
    EXPECT_TRUE(colour == PiecesType_A || colour == PiecesType_B) << colour;
    EXPECT_EQ(store.randomGetPiecesType(true, PiecesType_A), PiecesType_B);
  }
  // Every weighted colour excluded: the uniform draw over the enabled colours.
  const std::vector<PiecesType> excluded{PiecesType_A, PiecesType_B, PiecesType_F};
  for (int i = 0; i < 20; ++i) {
    const PiecesType colour = store.randomGetPiecesTypeExcludeList(true, &excluded);
    EXPECT_TRUE(colour == PiecesType_C || colour == PiecesType_D || colour == PiecesType_E) << colour;
  }
  for (PiecesType colour : store.NormalPiecesTypeOrder) store.normalPiecesTypeEnable[colour] = false;
  // The random state is compared around the call because a draw without candidates must not use up
  // a random number, which would shift later draws.
  const uint64_t before = MatchRandom::random_next;
  EXPECT_EQ(store.randomGetPiecesType(false), PiecesType_None);
  EXPECT_EQ(MatchRandom::random_next, before);
  // The draws borrow lists from this pool, and a path that failed to return one would leave fewer
  // than 5 free.
  EXPECT_EQ(store.listPoolPiecesType.freeCount(), 5u);
}

// Items on the board count as well as those collected: CollectA has 1 + 1 = 2 of 2 and is never
// drawn. Once CollectB is placed it has 0 + 1 of 1, and nothing is left to draw.
TEST_F(MatchDataPoolCountersTest, CollectMissionDrawSkipsFinishedKinds) {
  store.missionTargetList[Mission_CollectA] = 2;
  store.missionProgressList[Mission_CollectA] = 1;
  store.missionTargetList[Mission_CollectB] = 1;
  store.missionProgressList[Mission_CollectB] = 0;
  place(Ele_CollectA, 0, 0);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(store.randomGetMissionCollectType(), Mission_CollectB);
  place(Ele_CollectB, 1, 0);
  const uint64_t before = MatchRandom::random_next;
  EXPECT_EQ(store.randomGetMissionCollectType(), Mission_None);
  EXPECT_EQ(MatchRandom::random_next, before);
}

// The first call counts both jams and sets CollectMinNum to 0, as IsCollectMission has not been
// set. The second runs with a zone in focus that leaves out the jam at row 2, so one remains, and
// the minimum of 3 is kept.
TEST_F(MatchDataPoolCountersTest, JamCountAndCollectMinimumAfterLoading) {
  place(Ele_Jam, 0, 0);
  place(Ele_Jam, 0, 2);
  store.preHandleDataAfterLevelDataLoaded();
  EXPECT_EQ(store.ExistJamNum, 2);
  EXPECT_EQ(store.CollectMinNum, 0);
  store.IsCollectMission = true;
  store.CollectMinNum = 3;
  store.addOverSizeSubZone(OverSizeSubZoneInfo(0, 3, 0, 1));
  store.changeFocusPoint(0);
  store.preHandleDataAfterLevelDataLoaded();
  EXPECT_EQ(store.ExistJamNum, 1);
  EXPECT_EQ(store.CollectMinNum, 3);
}

}  // namespace
}  // namespace MatchThree
