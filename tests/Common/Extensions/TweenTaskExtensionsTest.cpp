#include <gtest/gtest.h>

#include "Common/Extensions/TweenTaskExtensions.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/HostTime.h"
#include "support/ScopedHost.h"

namespace {

// Frames until the task completes, at most `limit`.
int FramesUntilDone(const tasks::Task<>& task, float dt, int limit = 100) {
  for (int frame = 1; frame <= limit; ++frame) {
    host::Step(dt);
    if (task.IsCompleted()) return frame;
  }
  return -1;
}

TEST(TweenTaskExtensions, WaitsWholeMillisecondsOfGameTime) {
  testsupport::ScopedHost scoped;
  // 0.1004 s is cut to 100 ms: done on the second frame of 0.05 s, where the full time would need a third.
  const tasks::Task<> cut = ToTask(tween::Tween::Progress(0.1004f, [](float) {}));
  EXPECT_EQ(FramesUntilDone(cut, 0.05f), 2);

  // Loops count; the wait is in scaled time and ignores what happens to the tween.
  tween::Tween looped = tween::Tween::Progress(0.25f, [](float) {});
  looped.SetLoops(2);
  const tasks::Task<> task = ToTask(looped);
  looped.Kill();
  host::Time::SetTimeScale(0.5f);
  EXPECT_EQ(FramesUntilDone(task, 0.25f), 4);  // 0.125 s of game time per frame
}

TEST(TweenTaskExtensions, EmptyAndEndlessTweens) {
  testsupport::ScopedHost scoped;
  EXPECT_TRUE(ToTask(tween::Tween::Progress(0, [](float) {})).IsCompleted());
  EXPECT_TRUE(ToTask(tween::Tween()).IsCompleted());
  tween::Tween endless = tween::Tween::Progress(0.1f, [](float) {});
  endless.SetLoops(-1);
  tasks::Task<> never = ToTask(endless);
  EXPECT_EQ(FramesUntilDone(never, 1.0f, 20), -1);
  never.Cancel();
}

}  // namespace
