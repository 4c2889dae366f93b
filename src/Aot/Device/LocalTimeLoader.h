#pragma once

#include <cstdint>

#include "platform/java/JavaBridge.h"

namespace velmora::game::aot {

// A running time in whole seconds for the hot-update game modules: on Android the elapsed real time the
// native time handler reports (milliseconds, truncated toward zero); 0 on iPhone; on a desktop the local
// wall-clock time since 1970-01-01 00:00:00 read as a local time (so it follows the clock and the time
// zone), rounded to the nearest second with halves to the even neighbour.
class LocalTimeLoader {
 public:
  static LocalTimeLoader& Instance();

  int64_t GetElapsedRealtime() const;

  // Seconds with fraction to whole seconds, halves to the even neighbour.
  static int64_t RoundSeconds(double seconds);
  // Milliseconds to whole seconds, truncated toward zero.
  static int64_t TruncateMilliseconds(int64_t milliseconds) { return milliseconds / 1000; }
  // The local wall-clock time now as seconds since the epoch read as a local time.
  static double LocalSecondsNow();

  static constexpr const char* kJavaClass = "com.velmora.android.LocalTimeHandler";

 private:
  LocalTimeLoader() : _jc(kJavaClass) {}

  java::JavaClass _jc;
};

}  // namespace velmora::game::aot
