#pragma once

#include "platform/host/HostMath.h"

// Development drawing of points and arrows through the host's debug lines; visible only in development
// tools. A duration of 0 draws for one frame.
class DebugUtils {
 public:
  DebugUtils() = delete;
  using Vector3 = host::Vector3;
  using Color = host::Color;

  // A cross of two lines through the point in the XY plane, 0.03 from it on each axis, at its z.
  static void DrawPoint(const Vector3& point, const Color& color = Color::White(), float duration = 0);
  // Crosses at both ends, an arrow head a little past the middle pointing to `end`, then the shaft.
  static void DrawArrow(const Vector3& start, const Vector3& end, const Color& color = Color::White(),
                        float duration = 0);
};
