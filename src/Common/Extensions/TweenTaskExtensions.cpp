#include "Common/Extensions/TweenTaskExtensions.h"

#include <cmath>

#include "platform/tasks/Scheduler.h"

tasks::Task<> ToTask(tween::Tween tween) {
  const float duration = tween.Duration(true);
  if (!(duration > 0)) co_return;
  // Whole milliseconds, cut off in double so that no duration overflows an integer.
  const double milliseconds = std::floor(static_cast<double>(duration) * 1000.0);
  co_await tasks::Delay(static_cast<float>(milliseconds / 1000.0));
}
