/*
 * Maps clamped progress through the chosen curve; it keeps no state, so equal inputs give equal
 * results.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace tween {
namespace {
constexpr float kPi = 3.14159265358979323846f;
}

float Evaluate(Ease ease, float t) {
  // NaN passes through clamp unchanged, so it is turned into 0 first.
  t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      // Both halves meet at 0.5; t = 0.75 gives 1 - 2 * 0.0625 = 0.875.
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = 1 - t;
      return 1 - 4 * u * u * u;
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      float u = 1 - t;
      return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8 * t * t * t * t;
      float u = 1 - t;
      return 1 - 8 * u * u * u * u;
    }
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return (1 - std::cos(t * kPi)) / 2;
    case Ease::OutBack: {
      // Overshoots a little before settling at 1.
      const float c1 = 1.70158f;
      const float c3 = c1 + 1;
      float u = t - 1;
      // u runs from -1 to 0: at t = 0 this is 1 - c3 + c1 = 0, and t = 0.5 gives about 1.088.
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  // Reached only by a value outside the enum, which then acts as Linear.
  return t;
}

}  // namespace tween
