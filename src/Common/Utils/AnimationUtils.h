#pragma once

#include <functional>
#include <string>

#include "platform/host/Animator.h"
#include "platform/tasks/Task.h"

namespace Match3::Util {

// Plays a named animator state and reports when it has (nearly) finished.
class AnimationUtils {
 public:
  AnimationUtils() = delete;

  // A routine for the caller to run: after `delayTime` seconds of frame time it plays the state, waits
  // until it is current and has played 99% of its length, then calls `onComplete`. An animator that is
  // disabled, inactive or gone would never get there: the routine then logs "Animator is disabled to
  // play animation:" with the state name and completes at once.
  static tasks::Task<> PlayAnimation(host::Animator* animator, std::string animationName, float delayTime = 0,
                                     std::function<void()> onComplete = nullptr);
  // Starts that routine, without delay, on `runner`; it stops with the runner's object.
  static void PlayAnimation(host::Component* runner, host::Animator* animator, std::string animationName,
                            std::function<void()> onComplete);
};

}  // namespace Match3::Util
