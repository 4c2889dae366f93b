#pragma once

#include "platform/host/HostMath.h"

namespace host {

// The screen the application runs on: size in pixels, dots per inch and the safe area (the part of the
// screen free of notches and rounded corners, in pixels from the lower-left corner). All settable, so
// tests and the desktop runner can play any device. 1080 x 1920 at 96 dots per inch until set.
class Screen {
 public:
  Screen() = delete;

  static int Width();
  static int Height();
  // Sizes below 1 are refused with a warning.
  static void SetSize(int width, int height);

  // 0 means the host cannot tell.
  static float Dpi();
  // A negative or non-finite value counts as 0.
  static void SetDpi(float dpi);

  // The whole screen until a safe area is set.
  static Rect SafeArea();
  // A rectangle with a non-finite field is refused with a warning.
  static void SetSafeArea(const Rect& area);
  // Back to the whole screen (following later size changes).
  static void ClearSafeArea();

  static void Reset();
};

}  // namespace host
