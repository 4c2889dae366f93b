#pragma once

#include <coroutine>
#include <cstddef>

#include "platform/tasks/WaitLink.h"

// Frame-stepped waits for tasks. The host's frame loop calls RunFrame once per frame with the frame time
// (scaled by the time scale, and unscaled) before the frame's updates, RunFixedUpdate once per fixed step
// and RunEndOfFrame after the frame's work; waiting tasks are resumed there, on the main thread.
//
// The wait objects below are small values that can be kept and awaited any number of times.
namespace tasks {

// Something that completes on its own, polled once per frame by WaitFor (a download, a scene load, a
// package operation). The awaiting code keeps the operation alive until it resumes.
class IOperation {
 public:
  virtual bool IsDone() const = 0;

 protected:
  ~IOperation() = default;
};

namespace detail {
enum class Queue { NextFrame, EndOfFrame, FixedUpdate, Delay, DelayRealtime, Operation };
// Registers a suspending frame (and its link, when it is a task) with the scheduler.
void Enqueue(Queue queue, std::coroutine_handle<> h, WaitLink* link, float seconds = 0,
             const IOperation* operation = nullptr);
template <class P>
void Suspend(Queue queue, std::coroutine_handle<P> h, float seconds = 0,
             const IOperation* operation = nullptr) {
  WaitLink* link = LinkOf(h);
  if (!ReapIfCancelled(h, link)) Enqueue(queue, h, link, seconds, operation);
}
}  // namespace detail

// Resumes the awaiting task on the next RunFrame.
struct WaitForNextFrame {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    detail::Suspend(detail::Queue::NextFrame, h);
  }
  void await_resume() const noexcept {}
};

// Resumes the awaiting task on the next RunEndOfFrame.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    detail::Suspend(detail::Queue::EndOfFrame, h);
  }
  void await_resume() const noexcept {}
};

// Resumes the awaiting task on the next RunFixedUpdate.
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    detail::Suspend(detail::Queue::FixedUpdate, h);
  }
  void await_resume() const noexcept {}
};

// Counts `seconds` down from the scaled frame times of later RunFrame calls; resumes when it reaches 0 or
// less, never in the frame that started the wait (so even a wait of 0 takes one frame).
struct WaitForSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    detail::Suspend(detail::Queue::Delay, h, seconds);
  }
  void await_resume() const noexcept {}
};

// The same, counted in unscaled (real) frame time: a time scale of 0 does not hold it up.
struct WaitForSecondsRealtime {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    detail::Suspend(detail::Queue::DelayRealtime, h, seconds);
  }
  void await_resume() const noexcept {}
};

// Resumes in the first RunFrame that finds the operation done; an operation already done (or none) does
// not suspend at all.
struct WaitForOperation {
  const IOperation* operation = nullptr;
  bool await_ready() const { return operation == nullptr || operation->IsDone(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    detail::Suspend(detail::Queue::Operation, h, 0, operation);
  }
  void await_resume() const noexcept {}
};

inline WaitForNextFrame NextFrame() { return {}; }
inline WaitForEndOfFrame EndOfFrame() { return {}; }
inline WaitForFixedUpdate FixedUpdate() { return {}; }
inline WaitForSeconds Delay(float seconds) { return {seconds}; }
inline WaitForSecondsRealtime DelayRealtime(float seconds) { return {seconds}; }
inline WaitForOperation WaitFor(const IOperation& operation) { return {&operation}; }

// Resumes the tasks waiting for this frame: first NextFrame waits queued before the call, then delays
// that run out with this frame's time (scaled ones with `deltaTime`, real-time ones with
// `unscaledDeltaTime`), then operations found done; each kind in the order the waits began. Tasks that
// wait again while being resumed are kept for a later frame.
void RunFrame(float deltaTime, float unscaledDeltaTime);
// The same with one time for both kinds of delay.
void RunFrame(float deltaTime);
void RunFixedUpdate();
void RunEndOfFrame();

// Number of tasks waiting on the scheduler.
size_t PendingCount();

}  // namespace tasks
