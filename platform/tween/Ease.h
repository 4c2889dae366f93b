#pragma once

namespace tween {

// Easing curves: each maps progress in [0, 1] to eased progress, 0 to 0 and 1 to 1.
enum class Ease {
  Linear = 0,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InSine,
  OutSine,
  InOutSine,
  OutBack,
};

// Progress outside [0, 1] is clamped first.
float Evaluate(Ease ease, float t);

}  // namespace tween
