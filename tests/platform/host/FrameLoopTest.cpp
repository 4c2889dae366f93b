/*
 * Checks the host's frame loop: its clocks, the frames on which task waits end, and the order of
 * services, tasks and fixed updates within a frame. The tests step frames by hand with chosen
 * lengths, so the expected results are exact frame numbers. Small coroutines wait, then record the
 * frame count or a line of text on resuming. Each test opens a ScopedHost first, and its frames
 * count from 1.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host/FrameLoop.h"
#include "platform/host/HostTime.h"
#include "platform/tasks/Scheduler.h"
#include "platform/tasks/Task.h"
#include "support/LogCapture.h"
#include "support/ScopedHost.h"

namespace {

// Records the frame on which each wait ended.
tasks::Task<> DelayThenMark(float seconds, bool realtime, std::vector<int64_t>* ends) {
  if (realtime) {
    co_await tasks::DelayRealtime(seconds);
  } else {
    co_await tasks::Delay(seconds);
  }
  // Written after the wait, through a pointer kept in the coroutine, so the vector must still
  // exist at that point.
  ends->push_back(host::Time::FrameCount());
}

TEST(FrameLoop, ClockScalesGameTimeButNotRealTime) {
  testsupport::ScopedHost scoped;
  host::StepFrames(2, 0.25f);
  host::Time::SetTimeScale(0.5f);
  host::Step(0.25f);
  EXPECT_EQ(host::Time::FrameCount(), 3);
  EXPECT_FLOAT_EQ(host::Time::DeltaTime(), 0.125f);
  EXPECT_FLOAT_EQ(host::Time::UnscaledDeltaTime(), 0.25f);
  // Two frames at full scale and one at half: 0.25 + 0.25 + 0.125.
  EXPECT_FLOAT_EQ(host::Time::GameTime(), 0.625f);
  EXPECT_FLOAT_EQ(host::Time::RealTime(), 0.75f);

  testsupport::LogCapture log;
  // Three bad values for two setters give 6 log entries, and the fixed step of 0 below makes the
  // seventh. A time scale of 0 is left out here because it is valid and pauses game time. The
  // values set before stay in force.
  for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    host::Time::SetTimeScale(bad);
    host::Time::SetFixedDeltaTime(bad);
  }
  host::Time::SetFixedDeltaTime(0);
  EXPECT_EQ(host::Time::TimeScale(), 0.5f);
  EXPECT_EQ(host::Time::FixedDeltaTime(), 0.02f);
  EXPECT_EQ(log.entries().size(), 7u);
  host::Step(-3);  // a bad frame time counts as 0
  host::Step(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(host::Time::RealTime(), 0.75f);
  // The two bad frames add no time but still count as frames: 3 + 2.
  EXPECT_EQ(host::Time::FrameCount(), 5);
}

TEST(FrameLoop, DelaysEndOnTheirFramesInScaledAndRealTime) {
  testsupport::ScopedHost scoped;
  // Frames of 0.25 s real time; from frame 3 on the time scale is 0.5.
  struct Case {
    float seconds;
    bool realtime;
    int64_t endFrame;
  };
  const Case cases[] = {
      {0.0f, false, 1},                                        // even a wait of 0 takes a frame
      {0.25f, false, 1}, {0.5f, false, 2}, {0.75f, false, 4},  // 0.25 + 0.25 + 0.125 + 0.125
      {1.0f, false, 6},  {0.75f, true, 3}, {1.0f, true, 4},   {1.25f, true, 5},
  };
  // Sized in advance because the tasks hold pointers to the elements; growing the vector later
  // could move them.
  std::vector<std::vector<int64_t>> ends(std::size(cases));
  std::vector<tasks::Task<>> waits;
  for (size_t i = 0; i < std::size(cases); ++i) {
    waits.push_back(DelayThenMark(cases[i].seconds, cases[i].realtime, &ends[i]));
  }
  for (int frame = 1; frame <= 6; ++frame) {
    // Set before the step, so frame 3 already adds only 0.125 s of game time. The wait of 1 s thus
    // ends on frame 6: 2 × 0.25 + 4 × 0.125.
    if (frame == 3) host::Time::SetTimeScale(0.5f);
    host::Step(0.25f);
  }
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    // Compares the whole vector, so a wait that ended twice or not at all fails too.
    EXPECT_EQ(ends[i], std::vector<int64_t>{cases[i].endFrame});
  }
}

TEST(FrameLoop, TimeScaleZeroHoldsScaledDelaysOnly) {
  testsupport::ScopedHost scoped;
  std::vector<int64_t> scaled, real;
  host::Time::SetTimeScale(0);
  tasks::Task<> a = DelayThenMark(0.1f, false, &scaled);
  tasks::Task<> b = DelayThenMark(0.1f, true, &real);
  host::StepFrames(10, 0.05f);
  EXPECT_TRUE(scaled.empty());
  // The real wait of 0.1 s ends after two frames of 0.05 s. The scaled one gains nothing in ten
  // frames and ends on the eleventh, the first with a scale above 0.
  EXPECT_EQ(real, std::vector<int64_t>{2});
  host::Time::SetTimeScale(1);
  host::Step(0.1f);
  EXPECT_EQ(scaled, std::vector<int64_t>{11});
}

// Passes through three points of the loop in turn; the log shows on which frame each was reached.
tasks::Task<> FrameThenEnd(std::vector<std::string>* log) {
  co_await tasks::NextFrame();
  log->push_back("frame " + std::to_string(host::Time::FrameCount()));
  co_await tasks::EndOfFrame();
  log->push_back("end " + std::to_string(host::Time::FrameCount()));
  co_await tasks::FixedUpdate();
  log->push_back("fixed " + std::to_string(host::Time::FrameCount()));
}

TEST(FrameLoop, ServicesRunBeforeTasksAndEndOfFrameAfter) {
  testsupport::ScopedHost scoped;
  std::vector<std::string> log;
  int second = 0;
  int first = host::AddFrameService([&] {
    log.push_back("service");
    // Removes a service while the services are running. The change holds at once: "second", which
    // would come next, no longer runs in frame 2. The id is captured by reference because it is
    // assigned only after this lambda is made.
    if (host::Time::FrameCount() == 2) host::RemoveFrameService(second);
  });
  second = host::AddFrameService([&] { log.push_back("second"); });
  tasks::Task<> t = FrameThenEnd(&log);
  host::Step(0.01f);  // below the fixed step: no fixed update yet
  host::Step(0.01f);
  host::Step(0.01f);
  // The fixed step is 0.02 s, so two frames of 0.01 s are needed before "fixed 2"; it comes after
  // that frame's service.
  EXPECT_EQ(log, (std::vector<std::string>{"service", "second", "frame 1", "end 1", "service", "fixed 2",
                                           "service"}));
  host::RemoveFrameService(first);
  EXPECT_TRUE(t.IsCompleted());
}

TEST(FrameLoop, FailingServiceIsLoggedAndTheFrameGoesOn) {
  testsupport::ScopedHost scoped;
  testsupport::LogCapture log;
  int calls = 0;
  host::AddFrameService([] { throw std::runtime_error("pump broke"); });
  host::AddFrameService([&] { ++calls; });
  host::StepFrames(2, 0.016f);
  EXPECT_EQ(calls, 2);
  // One entry per frame: the failing service stays registered and throws again in the second.
  ASSERT_EQ(log.entries().size(), 2u);
  EXPECT_EQ(log.entries()[0], (testsupport::LogCapture::Entry{host::LogType::Exception, "pump broke"}));
}

TEST(FrameLoop, FixedStepsFollowScaledTimeWithABound) {
  testsupport::ScopedHost scoped;
  int fixed = 0;
  struct Counter {
    static tasks::Task<> Run(int* n) {
      // The task ends at the twelfth fixed step, which lets the last check confirm that exactly
      // one more step came after 11.
      while (*n < 12) {
        co_await tasks::FixedUpdate();
        ++*n;
      }
    }
  };
  tasks::Task<> t = Counter::Run(&fixed);
  host::Time::SetFixedDeltaTime(0.25f);
  host::Step(0.5f);
  EXPECT_EQ(fixed, 2);
  host::Time::SetTimeScale(0.5f);
  // Each frame gives 0.125 s of game time, so the two together make up one fixed step; the
  // remainder is carried between frames.
  host::Step(0.25f);
  host::Step(0.25f);
  EXPECT_EQ(fixed, 3);
  // 100 s at half scale would be 200 steps; with the bound the count goes from 3 to 11. As the
  // rest is dropped, two more frames of 0.125 s game time are needed for the next step.
  host::Step(100.0f);  // a stall runs at most 8 steps and drops the rest
  EXPECT_EQ(fixed, 11);
  host::Step(0.25f);
  EXPECT_EQ(fixed, 11);
  host::Step(0.25f);
  EXPECT_TRUE(t.IsCompleted());
}

}  // namespace
