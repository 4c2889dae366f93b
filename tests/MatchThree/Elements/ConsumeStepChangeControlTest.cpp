/*
 * Drives a counting subclass of the step-change control frame by frame to check when a used step
 * turns into a change and how long that keeps the turn open. happenConsumeStep starts a countdown;
 * once it runs out a change is owed in needChangeTimes, tryHandleChange takes it through
 * takeOwedChange, and changeWaitTime then holds back both the next change and handleComplete. The
 * later tests block that path with the pool's step-consume lock and with effects still pending in
 * the match control.
 */
#include <gtest/gtest.h>

#include <memory>

#include "MatchThree/Elements/ConsumeStepChangeControl.h"
#include "MatchThree/Match/RandomPropMatchDelay.h"
#include "StepChangeFixture.h"

namespace MatchThree {
namespace {

// Counts its changes; a change that touches something waits a quarter of a second.
class CountingChangeControl final : public ConsumeStepChangeControl {
 public:
  explicit CountingChangeControl(MatchDataPool* level) : ConsumeStepChangeControl(level) {}
  void resetCountMatch() override { ++resets; }
  // Counts the call before asking takeOwedChange, so tries tells how often the hook was reached
  // and changes how often a change was really owed.
  void tryHandleChange() override {
    ++tries;
    if (!takeOwedChange()) return;
    ++changes;
    // 0.25 s is four frames of 0.0625 s, and both are exact in binary, so rounding does not shift
    // the frame in which the wait ends.
    if (touches) changeWaitTime = 0.25f;
  }
  int32_t resets = 0;
  int32_t tries = 0;
  int32_t changes = 0;
  bool touches = true;
};

class ConsumeStepChangeControlTest : public StepChangeFixture {
 protected:
  void SetUp() override {
    StepChangeFixture::SetUp();
    board(kPlainBoard);
    control = std::make_unique<CountingChangeControl>(pool);
  }
  std::unique_ptr<CountingChangeControl> control;
};

TEST_F(ConsumeStepChangeControlTest, AStepOwesOneChangeThatRunsOnceItsCountdownHasRunOut) {
  EXPECT_TRUE(control->handleComplete());
  control->happenConsumeStep();
  EXPECT_EQ(control->resets, 1);
  EXPECT_FALSE(control->handleComplete());
  frames(*control, 1);  // 0.0625 s of the 0.096 s
  EXPECT_EQ(control->changes, 0);
  EXPECT_FALSE(control->handleComplete());
  frames(*control, 1);  // ran out: owed and run in the same frame
  EXPECT_EQ(control->changes, 1);
  EXPECT_EQ(control->needChangeTimes, 0);
  // The change's wait keeps the turn open for exactly its length.
  frames(*control, 3);
  EXPECT_FALSE(control->handleComplete());
  frames(*control, 1);
  EXPECT_TRUE(control->handleComplete());
  frames(*control, 10);
  EXPECT_EQ(control->changes, 1);
}

TEST_F(ConsumeStepChangeControlTest, ChangesOwedTogetherRunOneAtATimeEachAfterThePreviousWait) {
  control->happenConsumeStep();
  control->happenConsumeStep();
  // Two frames make 0.125 s, past the 0.096 s countdown of both steps: one change runs and the
  // other stays owed.
  frames(*control, 2);
  EXPECT_EQ(control->changes, 1);
  EXPECT_EQ(control->needChangeTimes, 1);
  frames(*control, 3);
  EXPECT_EQ(control->changes, 1);
  frames(*control, 1);  // the wait has passed in this frame
  EXPECT_EQ(control->changes, 2);
  frames(*control, 4);
  EXPECT_TRUE(control->handleComplete());
}

TEST_F(ConsumeStepChangeControlTest, AChangeThatTouchesNothingLetsTheNextRunInTheNextFrame) {
  // With no wait set, the limit is one change a frame: the first runs in frame 2, the second in
  // frame 3, and the turn closes in that same frame.
  control->touches = false;
  control->happenConsumeStep();
  control->happenConsumeStep();
  frames(*control, 2);
  EXPECT_EQ(control->changes, 1);
  EXPECT_FALSE(control->handleComplete());
  frames(*control, 1);
  EXPECT_EQ(control->changes, 2);
  EXPECT_TRUE(control->handleComplete());
}

TEST_F(ConsumeStepChangeControlTest, TheStepConsumeLockHoldsOwedChangesAndTheTurn) {
  pool->increaseStepConsumeAutoChangeLock();
  control->happenConsumeStep();
  frames(*control, 20);
  EXPECT_EQ(control->changes, 0);
  // The countdown still runs under the lock, so the change is already owed and needs a single
  // frame once the lock is lifted.
  EXPECT_EQ(control->needChangeTimes, 1);
  EXPECT_FALSE(control->handleComplete());
  pool->decreaseStepConsumeAutoChangeLock();
  frames(*control, 1);
  EXPECT_EQ(control->changes, 1);
}

TEST_F(ConsumeStepChangeControlTest, ATimedEffectInFlightHoldsOwedChanges) {
  // A timed effect in flight, or a special queued to fire on its own.
  for (const bool queuedSpecial : {true, false}) {
    SCOPED_TRACE(queuedSpecial ? "a special queued" : "a timed effect");
    board(kPlainBoard);
    control = std::make_unique<CountingChangeControl>(pool);
    MatchControl* match = director->getMatchControl();
    match->initData();
    if (queuedSpecial) {
      Pieces* bomb = pool->getMatchItem(1, 1)->getMidOrderPieces();
      bomb->EffectType = PiecesEffect_Bomb;
      ASSERT_TRUE(match->piecesIntoAutoMatch(bomb));
    } else {
      match->increaseDelayMatch<RandomPropMatchDelay>()->setData();
    }
    control->happenConsumeStep();
    frames(*control, 20);
    EXPECT_EQ(control->changes, 0);
    // Zero tries means the hook itself is not reached; changes alone could not tell that from a
    // hook that found nothing owed.
    EXPECT_EQ(control->tries, 0);
    EXPECT_FALSE(control->handleComplete());
  }
}

TEST_F(ConsumeStepChangeControlTest, ReadinessIsAskedEveryCalmFrameWhetherOrNotAChangeIsOwed) {
  frames(*control, 3);
  EXPECT_EQ(control->tries, 3);
  EXPECT_EQ(control->changes, 0);
  EXPECT_TRUE(control->handleComplete());
}

}  // namespace
}  // namespace MatchThree
