#include <gtest/gtest.h>

#include <string>

#include "MatchThree/Elements/TeslaCoilControl.h"
#include "MatchThree/Model/Items/ItemTeslaCoil.h"
#include "StepChangeFixture.h"
#include "support/BoardInvariants.h"

namespace MatchThree {
namespace {

// Tesla coils played through the director as the presentation drives it.
class TeslaCoilLevelPlayTest : public StepChangeLevelFixture {};

// Two coils that need no globe, open at the start: every move beside one of them hits it and it emits.
// While it emits swaps are refused; once both have struck and let go, the next move is taken.
TEST_F(TeslaCoilLevelPlayTest, CoilsStrikeReleaseTheirLocksAndPlayGoesOn) {
  const std::string level = levelText(8, 7, 40,
                                      {{"1,1", "111,1,0,0"},
                                       {"5,1", "111,1,0,1"},
                                       {"0,0", "43,1"},
                                       {"4,0", "14,1"},
                                       {"7,3", "43,1"},
                                       {"3,5", "14,1"}});
  for (const char* rules : {"default.yaml", "journey_drop.yaml"}) {
    SCOPED_TRACE(rules);
    useRules(rules);
    recorder.clear();
    play(level);
    ASSERT_EQ(pool->getElementCount(Ele_TeslaCoil), 2);
    int32_t moves = 0;
    while (recorder.count(Msg_TeslaCoilBlast) < 2 && moves < 40 && !over()) {
      ASSERT_TRUE(testsupport::isSettledBoard(*pool)) << "before move " << moves;
      ASSERT_NE(makeMove(), nullptr) << moves;
      // Swaps are refused from the trigger until the coil has let go.
      for (int32_t f = 0;
           f < 600 && !pool->isGlobalSwapLocked() && director->MatchState() != GameState_WaitSwap; ++f) {
        tick(1.0f / 60.0f);
      }
      if (pool->isGlobalSwapLocked()) {
        EXPECT_EQ(makeMove(), nullptr) << "a swap while a coil emits";
      }
      ASSERT_TRUE(playTurn()) << "move " << moves;
      EXPECT_EQ(pool->globalLockSwapTimes, 0);
      EXPECT_EQ(pool->lockStepConsumeAutoChange, 0);
      ++moves;
    }
    ASSERT_EQ(recorder.count(Msg_TeslaCoilBlast), 2) << "after " << moves << " moves";
    EXPECT_EQ(pool->getElementCount(Ele_TeslaCoil), 0);
    if (!over()) {
      EXPECT_TRUE(playMove()) << "the move after the strikes";
      EXPECT_TRUE(testsupport::isSettledBoard(*pool));
    }
  }
}

// A level left while a coil emits: the next level starts with swaps and step changes free and no link
// of the old one.
TEST_F(TeslaCoilLevelPlayTest, NextLevelStartsFreeOfAnEmittingCoil) {
  const std::string level = levelText(6, 6, 10, {{"1,1", "111,1,0,0"}});
  play(level);
  ASSERT_TRUE(settle());
  auto* coil = dynamic_cast<ItemTeslaCoil*>(pool->getFixedTypeItemSafe(1, 1, Ele_TeslaCoil));
  ASSERT_NE(coil, nullptr);
  ASSERT_TRUE(coil->isDoorOpened());
  TeslaCoilControl* control = director->getTeslaCoilControl();
  coil->setItemLevel(0);
  control->happenTeslaCoilMatch(coil);
  ASSERT_EQ(control->getWaitingToWorkTeslaCoilList().size(), 1u);
  ASSERT_TRUE(pool->isStepConsumeAutoChangeLock());

  play(level);
  EXPECT_EQ(director->getTeslaCoilControl(), control);
  EXPECT_EQ(pool->globalLockSwapTimes, 0);
  EXPECT_EQ(pool->lockStepConsumeAutoChange, 0);
  EXPECT_TRUE(control->getWorkingTeslaCoilList().empty());
  EXPECT_TRUE(control->getWaitingToWorkTeslaCoilList().empty());
  EXPECT_EQ(control->connectPoolFreeCount(), control->connectPoolCreatedCount());
  EXPECT_TRUE(settle());
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

// The sample level: globes charge the coils in their order, every game ends and every turn settles.
TEST_F(TeslaCoilLevelPlayTest, SampleLevelEndsWithEveryTurnSettled) {
  for (const char* rules : {"default.yaml", "journey_drop.yaml"}) {
    SCOPED_TRACE(rules);
    useRules(rules);
    recorder.clear();
    play(readFile(std::string(M3_SOURCE_DIR) + "/data/levels/tesla_coils.json"));
    ASSERT_EQ(pool->getElementCount(Ele_TeslaCoil), 2);
    ASSERT_EQ(pool->getElementCount(Ele_PlasmaGlobes), 5);
    playMoves(40);
    ASSERT_TRUE(over());
    EXPECT_EQ(pool->globalLockSwapTimes, 0);
    EXPECT_EQ(pool->lockStepConsumeAutoChange, 0);
    EXPECT_EQ(pool->missionProgressList[Mission_TeslaCoil], recorder.count(Msg_TeslaCoilBlast));
  }
}

}  // namespace
}  // namespace MatchThree
