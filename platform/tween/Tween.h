#pragma once

#include <functional>
#include <memory>

#include "platform/host/HostMath.h"
#include "platform/tasks/Task.h"
#include "platform/tween/Ease.h"

namespace host {
class Transform;
}

// Tweens: a value driven from 0 to 1 over a duration with an easing, optionally looped, updated once per
// frame by the host's frame loop (as a frame service) in scaled game time, or in real time. A tween
// starts when it is made and advances from the next frame on.
namespace tween {

enum class LoopType {
  Restart = 0,  // every loop runs from the start again
  Yoyo = 1,     // every other loop runs backwards
};

// A handle to a tween; copies refer to the same tween. An empty handle (or one whose tween ended)
// ignores every call and reads as not active.
class Tween {
 public:
  Tween() = default;

  // A tween that calls `onValue` with the eased progress (0 to 1, or back for a yoyo loop) on every update.
  // A duration of 0 or less, or not finite, completes on the first update with the value 1.
  static Tween Progress(float duration, std::function<void(float value)> onValue);
  // The same for a value from `from` to `to`.
  static Tween To(float from, float to, float duration, std::function<void(float value)> setter);
  // Moves a transform's world (or local) position from where it is at the first update to `to`. Killed
  // quietly when the transform's object is destroyed.
  static Tween Move(host::Transform* target, host::Vector3 to, float duration);
  static Tween MoveLocal(host::Transform* target, host::Vector3 to, float duration);

  // Settings; each returns the handle for chaining.
  Tween& SetEase(Ease ease);
  // `loops` runs in all; -1 repeats without end; 0 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Counts real time instead of scaled time.
  Tween& SetUnscaled(bool unscaled);
  // Called after every update (after the value was set), then once on completion.
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);

  // The length of one loop, or of all loops (infinite for endless loops).
  float Duration(bool includeLoops = true) const;
  // Time run so far, loops included.
  float Elapsed() const;
  bool IsActive() const;  // made and neither completed nor killed
  bool IsPlaying() const;
  bool IsComplete() const;
  bool IsUnscaled() const;
  int CompletedLoops() const;

  void Pause();
  void Play();
  // Stops the tween for good. With `complete` it first jumps to its end (value and completion callback).
  void Kill(bool complete = false);

  struct State;

 private:
  friend void KillAll(bool complete);
  explicit Tween(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

// Waits for the tween's full duration, loops included, in the tween's time (scaled or real), without
// following the tween afterwards: killing or pausing it changes nothing. Completes at once for a
// duration of 0 or less; never completes for endless loops.
tasks::Task<> AwaitDuration(Tween tween);

// Every tween that is active.
int ActiveCount();
void KillAll(bool complete);
// Drops every tween without callbacks; for tests.
void Reset();

}  // namespace tween
