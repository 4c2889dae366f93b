#pragma once

#include <memory>

#include "platform/tasks/Scheduler.h"

namespace Match3::Util {

// Shared wait objects for frame-stepped routines. The timed ones are kept per number of seconds, at most
// MaxCacheSize of each kind: a miss on a full cache empties it first. Hold the returned pointer in a
// named variable and await what it points to (`auto w = CachedYield::WaitForSeconds(1); co_await *w;`).
class CachedYield {
 public:
  CachedYield() = delete;
  static constexpr int MaxCacheSize = 128;

  static const tasks::WaitForEndOfFrame& WaitForEndOfFrame();
  static const tasks::WaitForFixedUpdate& WaitForFixedUpdate();
  // Scaled game time.
  static std::shared_ptr<const tasks::WaitForSeconds> WaitForSeconds(float seconds);
  // Real time.
  static std::shared_ptr<const tasks::WaitForSecondsRealtime> WaitForSecondsRealtime(float seconds);
};

}  // namespace Match3::Util
