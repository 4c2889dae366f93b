/*
 * Keeps a shared list of tween states and advances them from one host frame service, which is
 * registered when a tween is made and none is running. A factory puts a state in the list and
 * returns a handle sharing it, so settings and callbacks added through the handle reach the state
 * the frame update reads. Each frame checks the target, runs the start callback once, adds the
 * time step and applies the value. Ended tweens are only flagged at first; a later sweep removes
 * them from the list, while handles can keep their states readable.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

#include "platform/host/FrameLoop.h"
#include "platform/host/HostLog.h"
#include "platform/host/HostTime.h"
#include "platform/host/SceneObject.h"
#include "platform/tasks/Scheduler.h"

namespace tween {

struct Tween::State {
  float duration = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Linear;
  bool unscaled = false;
  std::function<void(float)> onValue;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  std::function<void()> onStart;  // first update, before the value is set
  // Empty when the tween has no target to watch; otherwise asked before each update and before a
  // completing kill.
  std::function<bool()> targetAlive;
  // Runs on across loops and is not wrapped; Apply derives the loop index from it.
  float elapsed = 0;
  int completedLoops = 0;
  bool started = false;
  bool paused = false;
  bool killed = false;
  bool complete = false;

  // A paused tween still counts as active, so the sweep keeps it in the list.
  bool Active() const { return !killed && !complete; }
  // Three loops of 0.5 seconds give 1.5. Endless loops give infinity, which a finite elapsed time
  // never reaches, so a tween with a positive duration does not finish by itself.
  float Total() const {
    return loops < 0 ? std::numeric_limits<float>::infinity() : duration * static_cast<float>(loops);
  }
};

namespace {

using StatePtr = std::shared_ptr<Tween::State>;

struct Manager {
  std::vector<StatePtr> tweens;
  int serviceId = 0;
};

Manager& M() {
  static Manager m;
  return m;
}

// Exceptions stop here and are logged, so one throwing callback does not keep the other tweens
// from their update in that frame.
void Call(const std::function<void()>& f) {
  if (!f) return;
  try {
    f();
  } catch (const std::exception& e) {
    host::LogException(e.what());
  } catch (...) {
    host::LogException("Unknown exception in a tween callback");
  }
}

// Sets the value for the elapsed time; completes the tween at its end.
void Apply(Tween::State& s) {
  // These starting values are the result for a zero duration: finished at once with full progress,
  // and no division by the duration.
  float t = 1;
  bool finished = true;
  int loop = 0;
  if (s.duration > 0) {
    float total = s.Total();
    finished = s.elapsed >= total;
    if (finished) {
      loop = s.loops - 1;
    } else {
      // With duration 2, 3 loops and 5 seconds elapsed, the total is 6, the loop index is 2 and t
      // is (5 - 4) / 2 = 0.5.
      loop = static_cast<int>(std::floor(s.elapsed / s.duration));
      t = (s.elapsed - static_cast<float>(loop) * s.duration) / s.duration;
    }
  }
  // The lower bound of 1 matters for an endless tween of zero duration, which finishes here while
  // loops is -1.
  s.completedLoops = finished ? std::max(s.loops, 1) : loop;
  // Odd loop indexes run backwards: duration 2 at 3.5 seconds is loop 1 with t 0.75, turned into
  // 0.25. A yoyo of 2 loops therefore ends at progress 0. The flip comes before the easing, so the
  // backward run retraces the same curve.
  if (s.loopType == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
  float value = Evaluate(s.ease, t);
  if (s.onValue) Call([&] { s.onValue(value); });
  Call(s.onUpdate);
  if (finished) {
    // Set before the callback, so a Kill from inside it sees an inactive tween and returns without
    // completing it twice.
    s.complete = true;
    Call(s.onComplete);
  }
}

void UpdateAll() {
  Manager& m = M();
  // New tweens made by callbacks start with the next frame.
  std::vector<StatePtr> now = m.tweens;
  // The copied pointers also keep each state alive while callbacks change the shared list.
  for (const StatePtr& p : now) {
    Tween::State& s = *p;
    if (!s.Active() || s.paused) continue;
    // Checked ahead of onStart and onValue, because those of a move use the target without a check
    // of their own.
    if (s.targetAlive && !s.targetAlive()) {
      s.killed = true;
      continue;
    }
    if (!s.started) {
      s.started = true;
      Call(s.onStart);
      // The start callback may have killed its own tween; then no value is set.
      if (!s.Active()) continue;
    }
    s.elapsed += s.unscaled ? host::Time::UnscaledDeltaTime() : host::Time::DeltaTime();
    Apply(s);
  }
  // Sweeps the shared list and not the copy, so tweens added by callbacks during the walk are
  // kept.
  std::erase_if(m.tweens, [](const StatePtr& p) { return !p->Active(); });
}

StatePtr Make(float duration) {
  Manager& m = M();
  if (!host::HasFrameService(m.serviceId)) m.serviceId = host::AddFrameService(UpdateAll);
  auto s = std::make_shared<Tween::State>();
  // NaN, infinite and negative durations become 0, the case Apply finishes on the first update.
  s->duration = std::isfinite(duration) && duration > 0 ? duration : 0.0f;
  m.tweens.push_back(s);
  return s;
}

}  // namespace

Tween Tween::Progress(float duration, std::function<void(float)> onValue) {
  StatePtr s = Make(duration);
  s->onValue = std::move(onValue);
  return Tween(s);
}

// The value passed in is already eased, so this is a plain linear mix: from 10 to 20 at 0.25 gives
// 12.5.
Tween Tween::To(float from, float to, float duration, std::function<void(float)> setter) {
  return Progress(duration, [from, to, setter = std::move(setter)](float v) {
    if (setter) setter(from + (to - from) * v);
  });
}

// A null target gives an empty handle and adds nothing to the list. The start position sits in a
// shared object because onStart writes it and onValue, a separate closure, reads it later.
Tween Tween::Move(host::Transform* target, host::Vector3 to, float duration) {
  if (!target) return Tween();
  StatePtr s = Make(duration);
  host::Ref<host::Transform> ref(target);
  auto from = std::make_shared<host::Vector3>();
  s->targetAlive = [ref] { return ref && !ref->IsDestroying(); };
  s->onStart = [ref, from] { *from = ref->position(); };
  s->onValue = [ref, from, to](float v) { ref->SetPosition(host::Vector3::Lerp(*from, to, v)); };
  return Tween(s);
}

// Works as Move does, but reads and writes the position relative to the parent.
Tween Tween::MoveLocal(host::Transform* target, host::Vector3 to, float duration) {
  if (!target) return Tween();
  StatePtr s = Make(duration);
  host::Ref<host::Transform> ref(target);
  auto from = std::make_shared<host::Vector3>();
  s->targetAlive = [ref] { return ref && !ref->IsDestroying(); };
  s->onStart = [ref, from] { *from = ref->localPosition(); };
  s->onValue = [ref, from, to](float v) { ref->SetLocalPosition(host::Vector3::Lerp(*from, to, v)); };
  return Tween(s);
}

Tween& Tween::SetEase(Ease ease) {
  if (state_) state_->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (state_) {
    // Apply takes loops - 1 as the last loop index, so a finite count must be at least 1.
    state_->loops = loops < 0 ? -1 : std::max(loops, 1);
    state_->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (state_) state_->unscaled = unscaled;
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (state_) state_->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (state_) state_->onComplete = std::move(callback);
  return *this;
}

float Tween::Duration(bool includeLoops) const {
  if (!state_) return 0;
  return includeLoops ? state_->Total() : state_->duration;
}

float Tween::Elapsed() const { return state_ ? state_->elapsed : 0.0f; }
bool Tween::IsActive() const { return state_ && state_->Active(); }
bool Tween::IsPlaying() const { return IsActive() && !state_->paused; }
bool Tween::IsComplete() const { return state_ && state_->complete; }
bool Tween::IsUnscaled() const { return state_ && state_->unscaled; }
int Tween::CompletedLoops() const { return state_ ? state_->completedLoops : 0; }

void Tween::Pause() {
  if (state_) state_->paused = true;
}

void Tween::Play() {
  if (state_) state_->paused = false;
}

// A repeated call, or one on an ended tween, returns at once. Completion is skipped for endless
// loops, which have no end to jump to, and for a dead target. A tween that never ran gets its
// onStart first, since a move records its start position there. After completion both flags are
// set, so IsComplete still reads true.
void Tween::Kill(bool complete) {
  if (!IsActive()) return;
  State& s = *state_;
  if (complete && s.loops >= 0 && (!s.targetAlive || s.targetAlive())) {
    if (!s.started) {
      s.started = true;
      Call(s.onStart);
    }
    // onStart may have ended the tween itself.
    if (s.Active()) {
      s.elapsed = s.Total();
      Apply(s);
    }
  }
  s.killed = true;
}

namespace {

// One wait per coroutine: clang 14 crashes at -O2 and above splitting a coroutine whose branches await
// different kinds of wait.
tasks::Task<> AwaitNothing() { co_return; }
tasks::Task<> AwaitScaled(float seconds) { co_await tasks::Delay(seconds); }
tasks::Task<> AwaitRealtime(float seconds) { co_await tasks::DelayRealtime(seconds); }

}  // namespace

// Reads the length and time mode once, at the call, so later setting changes do not alter the
// wait. An empty handle has length 0 and completes at once.
tasks::Task<> AwaitDuration(Tween tween) {
  const float total = tween.Duration(true);
  if (!(total > 0)) return AwaitNothing();
  return tween.IsUnscaled() ? AwaitRealtime(total) : AwaitScaled(total);
}

int ActiveCount() {
  int n = 0;
  // Tests each state because killed tweens stay in the list until the next sweep.
  for (const StatePtr& p : M().tweens) n += p->Active() ? 1 : 0;
  return n;
}

void KillAll(bool complete) {
  // Walks a copy because completion callbacks may make new tweens; those are not killed by this
  // call.
  std::vector<StatePtr> all = M().tweens;
  for (const StatePtr& p : all) Tween(p).Kill(complete);
  std::erase_if(M().tweens, [](const StatePtr& p) { return !p->Active(); });
}

// A handle can still hold its dropped state, but UpdateAll no longer finds it in the list.
void Reset() { M() = Manager{}; }

}  // namespace tween
