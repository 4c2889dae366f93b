/*
 * Plays animator states through both forms of PlayAnimation, one started on a runner with a
 * callback and one returned as a task to be started. Frames are stepped by hand until the state
 * has nearly played or the animator is disabled or destroyed. In each of these endings the
 * callback fires, so callers are not left waiting.
 */
#include <gtest/gtest.h>

#include <string>

#include "Common/Utils/AnimationUtils.h"
#include "Common/Utils/CachedAnimation.h"
#include "platform/host/FrameLoop.h"
#include "support/LogCapture.h"
#include "support/ScopedHost.h"

namespace {

using host::Animator;
using host::SceneObject;
using Match3::Util::AnimationUtils;
using Match3::Util::CachedAnimation;

constexpr float kFrame = 1.0f / 60.0f;

// Has no behaviour of its own; it only gives routines a component to run on, apart from the
// animator's object.
class Runner : public host::Component {};

class AnimationUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject* object = SceneObject::Create("animated");
    animator_ = object->AddComponent<Animator>();
    animator_->AddState("idle", 1, true);
    animator_->AddState("jump", 0.5f);
    runner_ = SceneObject::Create("runner")->AddComponent<Runner>();
    // Runs one frame so that the current frame time is already kFrame when a test starts a
    // routine.
    host::Step(kFrame);
  }
  bool Jumping() const {
    return animator_->GetCurrentAnimatorStateInfo(0).shortNameHash == Animator::StringToHash("jump");
  }

  int completed_ = 0;
  // Declared before the host, so it is destroyed after it and still exists while the host shuts
  // down.
  testsupport::LogCapture log_;
  testsupport::ScopedHost scoped_;
  Animator* animator_ = nullptr;
  Runner* runner_ = nullptr;
};

TEST_F(AnimationUtilsTest, CompletesWhenTheStateHasNearlyPlayed) {
  AnimationUtils::PlayAnimation(runner_, animator_, "jump", [this] { ++completed_; });
  EXPECT_TRUE(Jumping());  // played and applied at once
  int frames = 0;
  // The cap turns a routine that never completes into a failed check instead of an endless loop.
  while (completed_ == 0 && frames < 100) {
    host::Step(kFrame);
    ++frames;
  }
  EXPECT_EQ(completed_, 1);
  EXPECT_GE(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.99f);
  // "jump" lasts 0.5 s, so a frame advances it by (1/60) / 0.5, about 0.033. Completion may pass
  // 0.99 by less than two such steps.
  EXPECT_LT(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime - 0.99f, 2 * kFrame / 0.5f);
  EXPECT_FALSE(log_.contains("Animator is disabled"));
}

TEST_F(AnimationUtilsTest, DelayIsCountedInFrameTime) {
  // The routine counts the current frame's time at once, then one frame time per frame.
  int expectedFrames = 0;
  // Repeats the routine's float additions instead of dividing, because rounding can shift the
  // count by a frame. Elapsed starts at kFrame for the frame counted at once.
  for (float elapsed = kFrame; 0.5f > elapsed; elapsed += kFrame) ++expectedFrames;
  tasks::Task<> routine = AnimationUtils::PlayAnimation(animator_, "jump", 0.5f);
  runner_->StartRoutine(std::move(routine));
  for (int frame = 1; frame < expectedFrames; ++frame) {
    host::Step(kFrame);
    ASSERT_FALSE(Jumping()) << "frame " << frame;
  }
  host::Step(kFrame);
  EXPECT_TRUE(Jumping());
}

TEST_F(AnimationUtilsTest, ADisabledOrLostAnimatorEndsTheRoutine) {
  animator_->SetEnabled(false);
  AnimationUtils::PlayAnimation(runner_, animator_, "jump", [this] { ++completed_; });
  // The callback has already run when the call returns, with no frame stepped.
  EXPECT_EQ(completed_, 1);
  EXPECT_TRUE(log_.contains("Animator is disabled to play animation:jump"));
  EXPECT_FALSE(Jumping());

  // Disabled while waiting for the state to finish.
  animator_->SetEnabled(true);
  // Drops the first message, so the exact comparison below covers only the second run.
  log_.clear();
  AnimationUtils::PlayAnimation(runner_, animator_, "jump", [this] { ++completed_; });
  host::Step(kFrame);
  animator_->SetEnabled(false);
  host::Step(kFrame);
  EXPECT_EQ(completed_, 2);
  EXPECT_EQ(log_.texts(), std::vector<std::string>{"Animator is disabled to play animation:jump"});

  // Destroyed while waiting: no dangling access.
  animator_->SetEnabled(true);
  // "idle" lasts a second and only two frames follow, so completion can only come from the loss of
  // the animator.
  AnimationUtils::PlayAnimation(runner_, animator_, "idle", [this] { ++completed_; });
  SceneObject::Destroy(animator_->sceneObject());
  host::StepFrames(2, kFrame);
  EXPECT_EQ(completed_, 3);
}

TEST(CachedAnimation, HashesByNameOnce) {
  // The cached value must equal the animator's own hash, or comparisons with state hashes would
  // fail.
  EXPECT_EQ(CachedAnimation::AnimatorStringToHash("jump"), Animator::StringToHash("jump"));
  EXPECT_EQ(CachedAnimation::AnimatorStringToHash("jump"), CachedAnimation::AnimatorStringToHash("jump"));
  EXPECT_NE(CachedAnimation::AnimatorStringToHash("jump"), CachedAnimation::AnimatorStringToHash("idle"));
}

}  // namespace
