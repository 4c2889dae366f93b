/*
 * Steps simulated frames by hand and checks the values, callbacks and handle states that tweens
 * produce. Tests that need frames first make a ScopedHost, then create tweens, advance time with
 * Step or StepFrames and compare the results. Values arrive through lambdas that capture locals by
 * reference, so those locals must outlive the tween's last update. Step sizes such as 0.25 and
 * 0.125 are exact in binary, which is why many results can be compared with plain equality.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host/FrameLoop.h"
#include "platform/host/HostTime.h"
#include "platform/host/SceneObject.h"
#include "platform/tasks/Scheduler.h"
#include "platform/tween/Tween.h"
#include "support/LogCapture.h"
#include "support/ScopedHost.h"

namespace {

using host::Vector3;
using tween::Ease;
using tween::Tween;

TEST(Ease, CurvesKeepTheirEndsAndShapes) {
  struct Case {
    Ease ease;
    float quarter;
    float half;
  };
  // The middle values follow from each curve's formula: InCubic at 0.25 is 0.25^3 = 0.015625 and
  // OutCubic is 1 - 0.75^3 = 0.578125. OutBack is already above 1 at the half, so a curve's output
  // may leave the range 0 to 1 even though its ends do not.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.5f},
      {Ease::InQuad, 0.0625f, 0.25f},
      {Ease::OutQuad, 0.4375f, 0.75f},
      {Ease::InOutQuad, 0.125f, 0.5f},
      {Ease::InCubic, 0.015625f, 0.125f},
      {Ease::OutCubic, 0.578125f, 0.875f},
      {Ease::InOutCubic, 0.0625f, 0.5f},
      {Ease::InQuart, 0.00390625f, 0.0625f},
      {Ease::OutQuart, 0.68359375f, 0.9375f},
      {Ease::InOutQuart, 0.03125f, 0.5f},
      {Ease::InSine, 0.0761205f, 0.2928932f},
      {Ease::OutSine, 0.3826834f, 0.7071068f},
      {Ease::InOutSine, 0.1464466f, 0.5f},
      {Ease::OutBack, 0.8174098f, 1.0876975f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(tween::Evaluate(c.ease, 0), 0, 1e-6f);
    EXPECT_NEAR(tween::Evaluate(c.ease, 1), 1, 1e-6f);
    EXPECT_NEAR(tween::Evaluate(c.ease, 0.25f), c.quarter, 1e-5f);
    EXPECT_NEAR(tween::Evaluate(c.ease, 0.5f), c.half, 1e-5f);
    // Input past the end gives the end value and NaN gives the start value, so a bad time never
    // reaches a setter as NaN.
    EXPECT_EQ(tween::Evaluate(c.ease, 7), tween::Evaluate(c.ease, 1));
    EXPECT_EQ(tween::Evaluate(c.ease, std::numeric_limits<float>::quiet_NaN()), tween::Evaluate(c.ease, 0));
  }
}

TEST(Tween, MovesAnObjectThroughTheExpectedPoints) {
  testsupport::ScopedHost scoped;
  host::Transform* t = host::SceneObject::Create("mover")->transform();
  t->SetPosition({0, 0, 0});
  std::vector<std::string> calls;
  Tween move = Tween::Move(t, {4, 8, 0}, 1.0f).OnUpdate([&] { calls.push_back("update"); }).OnComplete([&] {
    calls.push_back("complete");
  });
  t->SetPosition({0, 4, 0});  // the start is taken at the first update
  // Both x and y have 4 units to go from (0, 4, 0), so each quarter second adds 1 to both. A start
  // taken at creation would give y = 2 on the first step instead of 5. The fifth entry steps past
  // the end, where the position must hold.
  const Vector3 expected[] = {{1, 5, 0}, {2, 6, 0}, {3, 7, 0}, {4, 8, 0}, {4, 8, 0}};
  for (const Vector3& p : expected) {
    host::Step(0.25f);
    EXPECT_EQ(t->position(), p);
  }
  // The last update comes before the completion, and the fifth step adds no call at all.
  EXPECT_EQ(calls, (std::vector<std::string>{"update", "update", "update", "update", "complete"}));
  EXPECT_TRUE(move.IsComplete());
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(tween::ActiveCount(), 0);
}

TEST(Tween, LoopsRestartOrGoBackAndForth) {
  testsupport::ScopedHost scoped;
  struct Case {
    tween::LoopType type;
    std::vector<float> values;
  };
  // The values at 0.5 s tell the types apart: Restart already shows the start of the second loop
  // (0), while Yoyo shows the turning point (1).
  const Case cases[] = {
      {tween::LoopType::Restart, {0.5f, 0, 0.5f, 1}},
      {tween::LoopType::Yoyo, {0.5f, 1, 0.5f, 0}},  // back at the start
  };
  for (const Case& c : cases) {
    std::vector<float> seen;
    Tween t = Tween::To(0, 1, 0.5f, [&](float v) { seen.push_back(v); }).SetLoops(2, c.type);
    EXPECT_EQ(t.Duration(), 1.0f);
    EXPECT_EQ(t.Duration(false), 0.5f);
    // Three frames make 0.75 s, which is one full loop of 0.5 s and half of the second.
    host::StepFrames(3, 0.25f);
    EXPECT_EQ(t.CompletedLoops(), 1);
    host::StepFrames(3, 0.25f);
    // Six frames ran but only four values are expected, because the tween ends at 1.0 s and then
    // stops calling its setter.
    EXPECT_EQ(seen, c.values);
    EXPECT_TRUE(t.IsComplete());
  }
}

// Writes the frame number once the wait is over; a cancelled or endless wait leaves the caller's
// start value in place, and the pointer must stay valid until then.
tasks::Task<> AwaitThenMark(Tween t, int64_t* frame) {
  tasks::Task<> wait = tween::AwaitDuration(t);
  co_await wait;
  *frame = host::Time::FrameCount();
}

TEST(Tween, AwaitedDurationCountsLoopsInTheTweensTime) {
  testsupport::ScopedHost scoped;
  host::Time::SetTimeScale(0.5f);
  // The start value -1 lets a write of frame 0 be told from no write.
  int64_t scaled = 0, real = 0, endless = 0, instant = -1;
  Tween a = Tween::Progress(0.25f, nullptr).SetLoops(2);
  Tween b = Tween::Progress(0.25f, nullptr).SetLoops(2).SetUnscaled(true);
  Tween c = Tween::Progress(0.25f, nullptr).SetLoops(-1);
  Tween d = Tween::Progress(0, nullptr);
  tasks::Task<> ta = AwaitThenMark(a, &scaled);
  tasks::Task<> tb = AwaitThenMark(b, &real);
  tasks::Task<> tc = AwaitThenMark(c, &endless);
  tasks::Task<> td = AwaitThenMark(d, &instant);
  EXPECT_EQ(instant, 0);  // nothing to wait for
  a.Kill();               // the wait does not follow the tween
  host::StepFrames(8, 0.125f);
  // Two loops of 0.25 s make 0.5 s. Unscaled time gains 0.125 s a frame and needs 4 frames; at
  // time scale 0.5 a frame gains 0.0625 s and needs 8.
  EXPECT_EQ(real, 4);
  EXPECT_EQ(scaled, 8);
  EXPECT_TRUE(b.IsComplete());
  host::StepFrames(100, 1.0f);
  EXPECT_FALSE(tc.IsCompleted());
  EXPECT_TRUE(c.IsActive());
  EXPECT_EQ(c.Duration(), std::numeric_limits<float>::infinity());
  tc.Cancel();  // leaves nothing waiting for the tests after this one
  EXPECT_EQ(tasks::PendingCount(), 0u);
}

TEST(Tween, PauseKillAndDestroyedTargets) {
  testsupport::ScopedHost scoped;
  float value = -1;
  int completes = 0;
  Tween t = Tween::To(0, 10, 1.0f, [&](float v) { value = v; }).OnComplete([&] { ++completes; });
  host::Step(0.5f);
  EXPECT_EQ(value, 5);
  t.Pause();
  host::Step(0.5f);
  EXPECT_EQ(value, 5);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  // The paused half second does not count: 0.5 s before the pause plus 0.25 s now gives 7.5.
  host::Step(0.25f);
  EXPECT_EQ(value, 7.5f);
  t.Kill(true);  // jumps to the end
  EXPECT_EQ(value, 10);
  EXPECT_EQ(completes, 1);
  t.Kill(true);
  EXPECT_EQ(completes, 1);

  Tween quiet = Tween::To(0, 10, 1.0f, [&](float v) { value = v; });
  // Without the argument, Kill neither jumps to the end nor calls the setter, so the 10 left by
  // the first tween stays.
  quiet.Kill();
  host::Step(0.5f);
  EXPECT_EQ(value, 10);

  host::SceneObject* object = host::SceneObject::Create("target");
  Tween move = Tween::Move(object->transform(), {10, 0, 0}, 1.0f);
  host::Step(0.5f);
  host::SceneObject::Destroy(object);
  // The tween is checked after one more step with its target gone, and it must have ended by then
  // without completing its second.
  host::Step(0.25f);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(Tween::Move(nullptr, {}, 1).IsActive());
  EXPECT_EQ(tween::ActiveCount(), 0);
}

TEST(Tween, FailingCallbackIsLoggedAndTheTweenGoesOn) {
  testsupport::ScopedHost scoped;
  testsupport::LogCapture log;
  int updates = 0;
  // The setter throws in both updates, yet OnUpdate still has to run after it each time and the
  // tween has to reach its end at 2 x 0.25 s.
  Tween t = Tween::Progress(0.5f, [](float) { throw std::runtime_error("setter broke"); }).OnUpdate([&] {
    ++updates;
  });
  host::StepFrames(2, 0.25f);
  EXPECT_EQ(updates, 2);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_TRUE(log.contains("setter broke"));
}

}  // namespace
