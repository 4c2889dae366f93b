#pragma once

#include <functional>

#include "platform/host/HostMath.h"

namespace Match3 {

// The part of the screen that user-interface content may use. Older Android versions report no safe
// area for a notch, so there a notched tall screen loses a fixed band at the top instead.
class SafeAreaUtils {
 public:
  SafeAreaUtils() = delete;

  // What the device's native SDK answers: its Android API level and whether its display has a notch.
  // Without an answer (no native SDK on this host) no notch is reported.
  struct NativeQueries {
    std::function<int()> androidVersion;
    std::function<bool()> hasNotch;
  };
  static void SetNativeQueries(NativeQueries queries);

  // In screen pixels: the whole screen less an 80-pixel band at the top when HasNotchInScreen(true)
  // holds, else the host's safe area.
  static host::Rect Get();
  // False when `checkVersion` is set and the API level is above 27; otherwise whether the SDK reports a
  // notch on a screen more than 2.05 times as high as it is wide.
  static bool HasNotchInScreen(bool checkVersion);
};

}  // namespace Match3
