/*
 * Drives an animator state from a coroutine that checks once per frame. It passes through an
 * optional delay, a wait for the state to become current and a wait for it to near its end. The
 * animator is tested again after each wait in the last two phases, and losing it ends the routine
 * early.
 */
#include "Common/Utils/AnimationUtils.h"

#include <utility>

#include "Common/Utils/CachedAnimation.h"
#include "Common/Utils/LogUtil.h"
#include "platform/host/HostTime.h"
#include "platform/tasks/Scheduler.h"

namespace Match3::Util {
namespace {

bool Plays(const host::Ref<host::Animator>& animator) { return animator && animator->isActiveAndEnabled(); }

}  // namespace

tasks::Task<> AnimationUtils::PlayAnimation(host::Animator* animator, std::string animationName,
                                            float delayTime, std::function<void()> onComplete) {
  const host::Ref<host::Animator> ref(animator);
  const int32_t hash = CachedAnimation::AnimatorStringToHash(animationName);
  float elapsed = 0;
  if (delayTime > 0) {
    while (true) {
      // The current frame's time counts before the first wait, so a delay of 0.25 with frames of
      // 0.125 waits for one frame only.
      elapsed += host::Time::DeltaTime();
      if (!(delayTime > elapsed)) break;
      co_await tasks::NextFrame();
    }
  }
  bool stalled = !Plays(ref);
  if (!stalled) {
    ref->Play(hash);
    ref->Advance(0);
    while (!stalled && ref->GetCurrentAnimatorStateInfo(0).shortNameHash != hash) {
      co_await tasks::NextFrame();
      stalled = !Plays(ref);
    }
    while (!stalled && ref->GetCurrentAnimatorStateInfo(0).normalizedTime < 0.99f) {
      co_await tasks::NextFrame();
      stalled = !Plays(ref);
    }
  }
  // The stalled test comes first because the animator may be gone by then, and enabled() must not
  // be called on it.
  if (stalled || !ref->enabled()) LogUtil::Error("Animator is disabled to play animation:" + animationName);
  // Runs after a stall too, so a caller that depends on the callback is not left waiting.
  if (onComplete) onComplete();
}

void AnimationUtils::PlayAnimation(host::Component* runner, host::Animator* animator,
                                   std::string animationName, std::function<void()> onComplete) {
  runner->StartRoutine(PlayAnimation(animator, std::move(animationName), 0, std::move(onComplete)));
}

}  // namespace Match3::Util
