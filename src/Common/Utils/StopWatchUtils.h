#pragma once

#include <string_view>

// Timing hooks kept for callers; they measure nothing.
class StopWatchUtils {
 public:
  StopWatchUtils() = delete;
  static void Start(std::string_view) {}
  static void Stop(std::string_view) {}
  static void Reset(std::string_view) {}
  static void ClearAll() {}
};
