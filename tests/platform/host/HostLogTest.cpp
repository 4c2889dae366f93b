/*
 * Checks that log messages reach the innermost live LogCapture, that stack trace modes are kept
 * per channel, and that FrameStepper counts the frames it runs. Captures nest by scope: the inner
 * one takes over the sink and gives it back when it is destroyed.
 */
#include <gtest/gtest.h>

#include "platform/host/HostLog.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace {

using host::LogType;

TEST(HostLog, CaptureRecordsChannelsAndRestoresPreviousSink) {
  testsupport::LogCapture outer;
  {
    testsupport::LogCapture inner;
    host::Log("plain");
    host::LogWarning("warn");
    host::LogError("err");
    ASSERT_EQ(inner.entries().size(), 3u);
    EXPECT_EQ(inner.entries()[0], (testsupport::LogCapture::Entry{LogType::Log, "plain"}));
    EXPECT_EQ(inner.entries()[1].type, LogType::Warning);
    EXPECT_EQ(inner.entries()[2].type, LogType::Error);
  }
  // The inner capture has ended, so the outer one gets this message and none of the three before
  // it.
  host::Log("after");
  EXPECT_EQ(outer.texts(), std::vector<std::string>{"after"});
}

TEST(HostLog, StackTraceModesPerChannel) {
  host::ResetStackTraceModes();
  host::SetStackTraceMode(LogType::Log, host::StackTraceMode::None);
  EXPECT_EQ(host::GetStackTraceMode(LogType::Log), host::StackTraceMode::None);
  EXPECT_EQ(host::GetStackTraceMode(LogType::Error), host::StackTraceMode::Full);
  // Puts the changed channel back to Full, so the mode set here does not outlast the test.
  host::ResetStackTraceModes();
  EXPECT_EQ(host::GetStackTraceMode(LogType::Log), host::StackTraceMode::Full);
}

TEST(FrameStepper, RunUntilStopsAtConditionOrLimit) {
  testsupport::FrameStepper stepper(0.25f);
  float total = 0;
  // Four steps of 0.25 reach 1.0, well before the limit of 100.
  EXPECT_TRUE(stepper.runUntil([&] { return total >= 1.0f; }, [&](float dt) { total += dt; }, 100));
  EXPECT_EQ(stepper.frames(), 4);
  EXPECT_FALSE(stepper.runUntil([] { return false; }, [](float) {}, 3));
  // The count runs on across calls: 4 + 3 = 7.
  EXPECT_EQ(stepper.frames(), 7);
}

}  // namespace
