#pragma once

#include <functional>
#include <string_view>

// The host's log: three channels (plain, warning, error) plus exception and assertion entries, each with
// its own stack-trace setting. Everything the system logs ends here; tests capture it with a sink.
namespace host {

enum class LogType { Log = 0, Warning = 1, Error = 2, Exception = 3, Assert = 4 };

enum class StackTraceMode { None = 0, ScriptOnly = 1, Full = 2 };

using LogSink = std::function<void(LogType type, std::string_view text)>;

void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void LogException(std::string_view text);
void LogAssert(std::string_view text);
void Write(LogType type, std::string_view text);

// Replaces the sink and returns the previous one. An empty sink restores the default, which writes plain
// entries to stdout and the others to stderr.
LogSink SetLogSink(LogSink sink);

void SetStackTraceMode(LogType type, StackTraceMode mode);
StackTraceMode GetStackTraceMode(LogType type);
// Restores every channel to its start-up setting (full traces); for tests.
void ResetStackTraceModes();

}  // namespace host
