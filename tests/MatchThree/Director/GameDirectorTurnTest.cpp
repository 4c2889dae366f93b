/*
 * Runs a director through whole turns on a scripted board and checks when a level counts as
 * complete, which result is posted and how steps left over become special pieces. Tests write
 * score, steps and mission progress straight into the data pool, set the state to Matching and
 * then tick until a state or message appears. ResultCapture keeps the fields of the result and
 * counts how often one arrives, while the recorder keeps the run of messages. Both are fixture
 * members, so they are listening before a test body begins.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/MissionControl.h"
#include "MatchThree/Director/StepClearControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchConfig.h"
#include "ScriptedBoardFixture.h"
#include "support/BoardInvariants.h"

namespace MatchThree {
namespace {

// Keeps the whole result of the level.
class ResultCapture : public MsgDispatchDelegate {
 public:
  // Registers this object itself, so the destructor must remove it again; otherwise the dispatcher
  // would go on calling a destroyed receiver.
  ResultCapture() { MsgDispatch::getInstance()->registMsgReceive(this); }
  ~ResultCapture() override { MsgDispatch::getInstance()->removeMsgReceive(this); }
  void receiveMsg(MsgDispatchType msg, MsgBase* data) override {
    // The filter has to come before the cast, because the static_cast is valid only for the data
    // of a Msg_GameOver.
    if (msg != Msg_GameOver) return;
    auto* m = static_cast<MsgGameOver*>(data);
    ++count;
    victory = m->victory;
    stars = m->getStar;
    finalScore = m->finalScore;
    useStep = m->useStep;
    remainStepCompleteMission = m->remainStepCompleteMission;
    notGetOneStarScore = m->notGetOneStarScore;
    hadList = m->remainEffectTypeList != nullptr;
    // Copies the entries so that tests can read them after the message has been handled.
    if (hadList) effects = *m->remainEffectTypeList;
  }
  int32_t count = 0;
  bool victory = false;
  // The value -1 means that no result has arrived, which keeps it apart from a real 0 such as the
  // stars of a lost level.
  int32_t stars = -1;
  int32_t finalScore = -1;
  int32_t useStep = -1;
  int32_t remainStepCompleteMission = -1;
  int32_t notGetOneStarScore = -1;
  // Tells a result without a list from one whose list is empty, which effects alone could not
  // show.
  bool hadList = false;
  MsgGameOver::EffectList effects;
};

class GameDirectorTurnTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    // Has to run first: the lines below already use the director and the board helpers of the base
    // fixture.
    ScriptedBoardFixture::SetUp();
    // The 3 is the number of steps left, which the step clearing tests count on.
    board(kPlainBoard, 3);
    director->resetStarScore(500, 5000, 7000);
    MatchConfig::Cof_StepToEffectFlyTime = 0.0f;
    // A fixed seed makes the random draws repeat, and the exact final score in the step clearing
    // test depends on them.
    MatchDataPool::setChessBoardSeed(11);
  }
  // Writes progress past the target directly, so the mission is complete without a match being
  // played.
  void completeMissions() { pool->missionProgressList[Mission_ColorF] = 99; }
  // Ticks until the predicate holds; false when it never did within the limit.
  bool runUntil(const std::function<bool()>& done, int32_t maxTicks = 2000) {
    for (int32_t i = 0; i < maxTicks; ++i) {
      // Tested before each tick, so a condition that already holds costs no tick. At the default
      // limit the loop covers 2000 / 30, or about 67, seconds of game time.
      if (done()) return true;
      director->matchGameLoop(1.0f / 30.0f);
    }
    return done();
  }

  testsupport::MessageRecorder recorder;
  ResultCapture result;
};

TEST_F(GameDirectorTurnTest, MissionCompletionRules) {
  EXPECT_FALSE(director->checkAllMissionComplete());
  completeMissions();
  EXPECT_TRUE(director->checkAllMissionComplete());
  // Latched: progress going back does not undo it.
  pool->missionProgressList[Mission_ColorF] = 0;
  EXPECT_TRUE(director->checkAllMissionComplete());
}

TEST_F(GameDirectorTurnTest, LevelWithoutTargetsIsCompleteAtTheOneStarScore) {
  // With both lists empty the one star score of 500 becomes the goal: 499 is not enough and 500
  // is, so the limit itself counts.
  pool->missionTargetList.clear();
  pool->missionProgressList.clear();
  pool->CurrentScore = Zorvin::SafeInt(499);
  EXPECT_FALSE(director->checkAllMissionComplete());
  pool->CurrentScore = Zorvin::SafeInt(500);
  EXPECT_TRUE(director->checkAllMissionComplete());
}

TEST_F(GameDirectorTurnTest, CoinLevelIsCompleteWhenItsStepsAreUsed) {
  // Mission progress stays untouched and short of its target, so on a coin level the steps alone
  // decide.
  pool->CoinLevel = true;
  EXPECT_FALSE(director->checkAllMissionComplete());
  pool->RemainStep = Zorvin::SafeInt(0);
  EXPECT_TRUE(director->checkAllMissionComplete());
}

TEST_F(GameDirectorTurnTest, SettledTurnOpensTheNextTurn) {
  director->setMatchState(GameState_Matching);
  // Drops what the setup and the state change posted, leaving only the messages of the one tick
  // below.
  recorder.clear();
  director->matchGameLoop(1.0f / 30.0f);
  EXPECT_EQ(director->MatchState(), GameState_WaitSwap);
  const auto types = recorder.types();
  const auto combo = std::find(types.begin(), types.end(), Msg_EncourageMatchCombo);
  const auto next = std::find(types.begin(), types.end(), Msg_IntoNextTurn);
  ASSERT_NE(combo, types.end());
  // Needed for the comparison below: a missing next turn message would be found as end(), which
  // also lies after combo.
  ASSERT_NE(next, types.end());
  EXPECT_LT(combo, next);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(GameDirectorTurnTest, ATurnAfterASkillStrikePostsNoCombo) {
  director->setMatchState(GameState_Matching);
  pool->SkillStrikedThisRound = true;
  recorder.clear();
  director->matchGameLoop(1.0f / 30.0f);
  EXPECT_EQ(director->MatchState(), GameState_WaitSwap);
  EXPECT_EQ(recorder.count(Msg_IntoNextTurn), 1);
  EXPECT_EQ(recorder.count(Msg_EncourageMatchCombo), 0);
  // The flag covers a single turn. The tick that opens the next turn clears it, or later turns
  // would lose their combo message too.
  EXPECT_FALSE(pool->SkillStrikedThisRound);
}

TEST_F(GameDirectorTurnTest, UsedUpStepsLoseWithContinuingOffered) {
  pool->RemainStep = Zorvin::SafeInt(0);
  director->setMatchState(GameState_Matching);
  ASSERT_TRUE(runUntil([&] { return result.count > 0; }));
  EXPECT_FALSE(result.victory);
  EXPECT_EQ(result.stars, 0);
  EXPECT_EQ(result.notGetOneStarScore, 0);
  EXPECT_FALSE(result.hadList);
  EXPECT_EQ(director->MatchState(), GameState_None);
  // The combo message is posted even for the last turn, before the loss is reported.
  EXPECT_EQ(recorder.count(Msg_EncourageMatchCombo), 1);
}

TEST_F(GameDirectorTurnTest, WinBelowOneStarReportsOneStarAndTheRealScore) {
  // Without steps left nothing is converted, so the score stays at the 120 set below.
  pool->RemainStep = Zorvin::SafeInt(0);
  pool->CurrentScore = Zorvin::SafeInt(120);
  completeMissions();
  director->setMatchState(GameState_Matching);
  ASSERT_TRUE(runUntil([&] { return result.count > 0; }));
  EXPECT_TRUE(result.victory);
  EXPECT_EQ(result.stars, 1);
  EXPECT_EQ(result.finalScore, 500);
  // The real score travels in its own field, while the final score is raised from 120 to the one
  // star score of 500. The pool is raised as well.
  EXPECT_EQ(result.notGetOneStarScore, 120);
  EXPECT_EQ(pool->CurrentScore.GetValue(), 500);
  EXPECT_EQ(recorder.count(Msg_AllComplete), 1);
}

TEST_F(GameDirectorTurnTest, ExactlyTheTwoStarScoreEarnsTwoStars) {
  pool->RemainStep = Zorvin::SafeInt(0);
  // Equal to the second threshold, so the test fails if the comparison demands more than the
  // threshold.
  pool->CurrentScore = Zorvin::SafeInt(5000);
  completeMissions();
  director->setMatchState(GameState_Matching);
  ASSERT_TRUE(runUntil([&] { return result.count > 0; }));
  EXPECT_TRUE(result.victory);
  EXPECT_EQ(result.stars, 2);
  EXPECT_EQ(result.finalScore, 5000);
}

TEST_F(GameDirectorTurnTest, WinWithStepsLeftTurnsThemIntoSpecialsBeforeTheResult) {
  completeMissions();
  director->setMatchState(GameState_Matching);
  ASSERT_TRUE(runUntil([&] { return director->MatchState() == GameState_ClearingStep; }));
  // The number of steps left is stored when the show begins, because the conversion then counts
  // RemainStep down to 0.
  EXPECT_EQ(pool->RemainStepCompleteMission.GetValue(), 3);
  ASSERT_TRUE(runUntil([&] { return result.count > 0; }));
  EXPECT_TRUE(result.victory);
  // 2500 per converted step; the converted specials then fire: the one bomb among seed 11's draws scores
  // 250 as it is hit, and the pieces their beams, blast and two fish take score 125.
  EXPECT_EQ(result.finalScore, 3 * 2500 + 250 + 125);
  EXPECT_EQ(recorder.count(Msg_FishExplode), 2);
  // The total is 7500 + 250 + 125 = 7875, which passes the three star score of 7000. Stars are
  // thus judged after the conversion.
  EXPECT_EQ(result.stars, 3);
  EXPECT_EQ(result.remainStepCompleteMission, 3);
  // Converted steps do not count as used by the player.
  EXPECT_EQ(result.useStep, 0);
  EXPECT_EQ(recorder.count(Msg_StepToEffect), 3);
  EXPECT_EQ(recorder.count(Msg_StepToEffectOver), 1);
  EXPECT_EQ(result.count, 1);
}

TEST_F(GameDirectorTurnTest, SkipDuringStepClearingReportsTheOwedSpecialsOnce) {
  completeMissions();
  director->setMatchState(GameState_Matching);
  director->skipShowTime();  // not yet allowed
  EXPECT_EQ(result.count, 0);
  // At 30 ticks a second this gap lasts about 15 ticks, which leaves room to stop after the first
  // of the three conversions.
  MatchConfig::Cof_StepToEffectGapTime = 0.5f;
  ASSERT_TRUE(runUntil([&] { return recorder.count(Msg_StepToEffect) == 1; }));
  ASSERT_EQ(director->MatchState(), GameState_ClearingStep);
  ASSERT_EQ(pool->RemainStep.GetValue(), 2);
  director->skipShowTime();
  EXPECT_EQ(director->MatchState(), GameState_ShowTimeSkiped);
  EXPECT_EQ(result.count, 1);
  ASSERT_TRUE(result.hadList);
  // The two steps left, then the converted piece still on its way.
  ASSERT_EQ(result.effects.size(), 3u);
  for (const auto& [effect, converted] : result.effects) EXPECT_TRUE(converted) << effect;
  EXPECT_EQ(pool->RemainStep.GetValue(), 0);
  // Neither a second skip nor the two seconds of ticks after it may post another result.
  director->skipShowTime();
  for (int32_t i = 0; i < 60; ++i) director->matchGameLoop(1.0f / 30.0f);
  EXPECT_EQ(result.count, 1);
  EXPECT_EQ(director->MatchState(), GameState_ShowTimeSkiped);
}

// The show has ended (nothing left to convert) but the tick has not reported yet: the skip reports the
// result and the tick does not report it a second time.
TEST_F(GameDirectorTurnTest, SkipBetweenTheShowsEndAndTheResultReportsOnce) {
  // With no steps to convert, the win goes on to GameOver without a conversion in between.
  pool->RemainStep = Zorvin::SafeInt(0);
  completeMissions();
  director->setMatchState(GameState_Matching);
  ASSERT_TRUE(runUntil([&] { return director->MatchState() == GameState_GameOver; }));
  // The state is reached one tick before the result is posted, and the skip below falls into that
  // gap.
  ASSERT_EQ(result.count, 0);
  director->skipShowTime();
  EXPECT_EQ(result.count, 1);
  EXPECT_TRUE(result.hadList);
  for (int32_t i = 0; i < 10; ++i) director->matchGameLoop(1.0f / 30.0f);
  EXPECT_EQ(result.count, 1);
  EXPECT_EQ(director->MatchState(), GameState_ShowTimeSkiped);
}

TEST_F(GameDirectorTurnTest, CompleteButBelowOneStarNeedsEveryProgressAtItsTarget) {
  EXPECT_FALSE(director->checkCompleteButOneStarScore());
  completeMissions();
  EXPECT_TRUE(director->checkCompleteButOneStarScore());
  pool->CurrentScore = Zorvin::SafeInt(500);
  EXPECT_FALSE(director->checkCompleteButOneStarScore());
  // A target with no progress entry counts as not reached, even though the score is below one star
  // again.
  pool->missionProgressList.clear();
  pool->CurrentScore = Zorvin::SafeInt(0);
  EXPECT_FALSE(director->checkCompleteButOneStarScore());
}

TEST_F(GameDirectorTurnTest, JamAlreadyOnTheBoardCountsForTheJamMission) {
  for (int32_t column = 0; column < 3; ++column) {
    pool->createElementAddToCBAndRecord(column, 0, Ele_Jam, 1, 0, 0, 0, 0);
  }
  // The target has to exist before the call below, which counts the three jams placed above as
  // progress: 3 of 12.
  pool->missionTargetList[Mission_Jam] = 12;
  director->getMissionControl()->readyBeforeInitChessBoard();
  EXPECT_EQ(*pool->missionProgressList.tryGet(Mission_Jam), 3);
}

}  // namespace
}  // namespace MatchThree
