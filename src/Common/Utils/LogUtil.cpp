/*
 * Keeps one process-wide log level and passes text on to the host log. The level lives in a
 * function-local static, so whichever call needs it first also runs the stack trace setup. The
 * write functions do not test the level themselves; Enabled does.
 */
#include "Common/Utils/LogUtil.h"

#include "platform/host/HostLog.h"

namespace {

void NoTraces(bool all) {
  host::SetStackTraceMode(host::LogType::Log, host::StackTraceMode::None);
  if (!all) return;
  for (host::LogType type :
       {host::LogType::Warning, host::LogType::Error, host::LogType::Exception, host::LogType::Assert}) {
    host::SetStackTraceMode(type, host::StackTraceMode::None);
  }
}

// Initialised on first use: level Info, and no stack traces on any kind of host log entry.
int32_t& Level() {
  static int32_t level = [] {
    NoTraces(true);
    return static_cast<int32_t>(LogUtil::LogLevel::Info);
  }();
  return level;
}

}  // namespace

void LogUtil::SetLogLevel(LogLevel level) { Level() = static_cast<int32_t>(level); }

LogUtil::LogLevel LogUtil::GetLogLevel() { return static_cast<LogLevel>(Level()); }

void LogUtil::DisableLogStackTrace(bool all) {
  // Forces the one-time setup now; otherwise a later first use would overwrite trace modes set
  // after this call.
  Level();
  NoTraces(all);
}

// Larger level values let more through: a message passes when its value is at most the current
// level.
bool LogUtil::Enabled(LogLevel level) { return Level() >= static_cast<int32_t>(level); }

void LogUtil::WriteLog(const std::string& text) { host::Log(text); }
void LogUtil::WriteWarning(const std::string& text) { host::LogWarning(text); }
void LogUtil::WriteError(const std::string& text) { host::LogError(text); }
