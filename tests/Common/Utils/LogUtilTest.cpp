/*
 * Sends messages of each kind through LogUtil and compares what reaches the host's log at
 * different levels. The level and the host's stack trace modes are shared by the whole process, so
 * a test that changes them has to put them back. The fixture restores the level; the stack trace
 * test resets the modes itself.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Common/Utils/LogUtil.h"
#include "platform/host/HostLog.h"
#include "support/LogCapture.h"

using host::LogType;
using testsupport::LogCapture;
using Entry = LogCapture::Entry;

namespace {

// Counts how often its text form is taken, to show that filtered messages are not formatted.
struct Counted {
  // A pointer lets the const ToString() count, and keeps one total even if the message object is
  // copied.
  int* formatted;
  std::string ToString() const {
    ++*formatted;
    return "counted";
  }
};

class LogUtilTest : public ::testing::Test {
 protected:
  // Runs after failed checks too, so a level set by one test can't filter the messages of the
  // next.
  void TearDown() override { LogUtil::SetLogLevel(LogUtil::LogLevel::Info); }

  static void WriteAll() {
    LogUtil::Debug("d");
    LogUtil::Info("i");
    LogUtil::Warning("w");
    LogUtil::Error("e");
    // Neither call writes anything at the levels tested, whatever the condition, which is why no
    // case expects an "a".
    LogUtil::Asset(false, "a");
    LogUtil::Asset(true, "a");
  }
};

}  // namespace

TEST_F(LogUtilTest, LevelsFilterByKind) {
  const std::vector<Entry> d{{LogType::Log, "d"}};
  const std::vector<Entry> i{{LogType::Log, "i"}};
  const std::vector<Entry> w{{LogType::Warning, "w"}};
  const std::vector<Entry> e{{LogType::Error, "e"}};
  struct Case {
    int level;
    std::vector<Entry> expected;
  };
  // Each level keeps what the lower ones let through: 3 adds warnings, 4 info and 5 debug, while 2
  // adds nothing to 1. Values below 0 act like 0 and values above 5 like 5. Entries are listed in
  // the order WriteAll sends them.
  const Case cases[] = {
      {-3, {}},
      {0, {}},
      {1, {e[0]}},
      {2, {e[0]}},
      {3, {w[0], e[0]}},
      {4, {i[0], w[0], e[0]}},
      {5, {d[0], i[0], w[0], e[0]}},
      {99, {d[0], i[0], w[0], e[0]}},
  };
  for (const Case& c : cases) {
    LogUtil::SetLogLevel(static_cast<LogUtil::LogLevel>(c.level));
    LogCapture capture;
    WriteAll();
    EXPECT_EQ(capture.entries(), c.expected) << "level " << c.level;
  }
}

TEST_F(LogUtilTest, DefaultLevelIsInfo) {
  EXPECT_EQ(LogUtil::GetLogLevel(), LogUtil::LogLevel::Info);
  LogCapture capture;
  LogUtil::Debug("hidden");
  LogUtil::Info("shown");
  EXPECT_EQ(capture.texts(), std::vector<std::string>{"shown"});
}

TEST_F(LogUtilTest, WritesTheTextAlone) {
  LogCapture capture;
  // A null pointer and an empty optional both still produce an entry, with empty text.
  LogUtil::Info(static_cast<const char*>(nullptr));
  LogUtil::Info(std::optional<std::string>());
  // Braces are not placeholders, so the text passes through unchanged.
  LogUtil::Warning(std::string("{0} stays {1}"));
  LogUtil::Error(12.5f);
  EXPECT_EQ(capture.texts(), (std::vector<std::string>{"", "", "{0} stays {1}", "12.5"}));
}

TEST_F(LogUtilTest, FilteredMessagesAreNotFormatted) {
  int formatted = 0;
  LogUtil::SetLogLevel(static_cast<LogUtil::LogLevel>(0));
  LogCapture capture;
  LogUtil::Error(Counted{&formatted});
  LogUtil::Debug(Counted{&formatted});
  EXPECT_EQ(formatted, 0);
  // At this level Info is dropped before its text is taken and Warning is not, so the count goes
  // from 0 to exactly 1.
  LogUtil::SetLogLevel(LogUtil::LogLevel::Warning);
  LogUtil::Info(Counted{&formatted});
  LogUtil::Warning(Counted{&formatted});
  EXPECT_EQ(formatted, 1);
  EXPECT_EQ(capture.entries(), (std::vector<Entry>{{LogType::Warning, "counted"}}));
}

TEST_F(LogUtilTest, DisableLogStackTrace) {
  // First use turns every trace off; start from the host's defaults after it.
  LogUtil::GetLogLevel();
  // Resetting before LogUtil's first use would let that first use switch every mode to None again,
  // and the checks for Full below would fail.
  host::ResetStackTraceModes();
  // The argument widens the effect: false silences plain log entries alone, true all five kinds.
  LogUtil::DisableLogStackTrace(false);
  EXPECT_EQ(host::GetStackTraceMode(LogType::Log), host::StackTraceMode::None);
  for (LogType other : {LogType::Warning, LogType::Error, LogType::Exception, LogType::Assert})
    EXPECT_EQ(host::GetStackTraceMode(other), host::StackTraceMode::Full);
  LogUtil::DisableLogStackTrace(true);
  for (LogType any : {LogType::Log, LogType::Warning, LogType::Error, LogType::Exception, LogType::Assert})
    EXPECT_EQ(host::GetStackTraceMode(any), host::StackTraceMode::None);
  // TearDown restores only the log level, so the modes are put back here for later tests.
  host::ResetStackTraceModes();
}
