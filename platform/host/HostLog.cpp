/*
 * Sends each log entry through one replaceable sink and keeps a stack-trace setting per entry
 * type. The named log functions all go through Write, so replacing the sink redirects them
 * together.
 */
#include "platform/host/HostLog.h"

#include <array>
#include <cstdio>
#include <string>
#include <utility>

namespace host {
namespace {

void DefaultSink(LogType type, std::string_view text) {
  std::FILE* out = type == LogType::Log ? stdout : stderr;
  // The length is passed explicitly because a string_view need not end in a null character.
  std::fwrite(text.data(), 1, text.size(), out);
  std::fputc('\n', out);
  if (type != LogType::Log) std::fflush(out);
}

LogSink& Sink() {
  static LogSink sink = DefaultSink;
  return sink;
}

std::array<StackTraceMode, 5>& Modes() {
  static std::array<StackTraceMode, 5> modes{StackTraceMode::Full, StackTraceMode::Full, StackTraceMode::Full,
                                             StackTraceMode::Full, StackTraceMode::Full};
  return modes;
}

// Keeps a value cast from outside the enum within the array by mapping it to the plain log slot.
size_t Index(LogType type) {
  auto i = static_cast<size_t>(type);
  return i < 5 ? i : 0;
}

}  // namespace

void Write(LogType type, std::string_view text) {
  // Copy so that a sink replacing itself while it runs stays valid for this call.
  LogSink sink = Sink();
  if (sink) sink(type, text);
}

void Log(std::string_view text) { Write(LogType::Log, text); }
void LogWarning(std::string_view text) { Write(LogType::Warning, text); }
void LogError(std::string_view text) { Write(LogType::Error, text); }
void LogException(std::string_view text) { Write(LogType::Exception, text); }
void LogAssert(std::string_view text) { Write(LogType::Assert, text); }

// The returned sink can be passed back later to restore it. As an empty argument is replaced by
// the default, the stored sink is not left empty.
LogSink SetLogSink(LogSink sink) {
  LogSink previous = std::exchange(Sink(), sink ? std::move(sink) : LogSink(DefaultSink));
  return previous;
}

void SetStackTraceMode(LogType type, StackTraceMode mode) { Modes()[Index(type)] = mode; }
StackTraceMode GetStackTraceMode(LogType type) { return Modes()[Index(type)]; }
void ResetStackTraceModes() { Modes().fill(StackTraceMode::Full); }

}  // namespace host
