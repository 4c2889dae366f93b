#pragma once

#include <cstdint>

#include "Common/Utils/StringUtil.h"

// Levelled logging to the host's log. A message of level L is written when the current level is at least
// L; the check comes before the message is formatted. The text is the message alone, without a prefix.
class LogUtil {
 public:
  // Scoped because the enumerators share their names with the logging operations.
  enum class LogLevel : int32_t { Error = 1, Asset = 2, Warning = 3, Info = 4, Debug = 5 };

  // Any value is taken as it comes; 0 or below silences everything, above Debug writes everything.
  static void SetLogLevel(LogLevel level);
  static LogLevel GetLogLevel();

  // No stack traces on plain messages; with `all`, none on warnings, errors, exceptions and assertions.
  static void DisableLogStackTrace(bool all);

  template <class T>
  static void Debug(const T& msg) {
    if (Enabled(LogLevel::Debug)) WriteLog(Text(msg));
  }
  template <class T>
  static void Info(const T& msg) {
    if (Enabled(LogLevel::Info)) WriteLog(Text(msg));
  }
  template <class T>
  static void Warning(const T& msg) {
    if (Enabled(LogLevel::Warning)) WriteWarning(Text(msg));
  }
  template <class T>
  static void Error(const T& msg) {
    if (Enabled(LogLevel::Error)) WriteError(Text(msg));
  }
  template <class T>
  static void Asset(bool, const T&) {}

 private:
  static bool Enabled(LogLevel level);
  template <class T>
  static std::string Text(const T& msg) {
    return Match3::Util::StringUtil::Format("{0}", msg);
  }
  static void WriteLog(const std::string& text);
  static void WriteWarning(const std::string& text);
  static void WriteError(const std::string& text);
};
