#pragma once

#include <coroutine>
#include <cstddef>

// Frame-stepped waits for tasks. The host's frame loop calls RunFrame once per frame with the frame time
// and RunEndOfFrame after the frame's work; waiting tasks are resumed there, on the main thread.
namespace tasks {

namespace detail {
void QueueNextFrame(std::coroutine_handle<> h);
void QueueEndOfFrame(std::coroutine_handle<> h);
void QueueDelay(std::coroutine_handle<> h, float seconds);
}  // namespace detail

// Resumes the awaiting task on the next RunFrame.
inline auto NextFrame() {
  struct Awaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { detail::QueueNextFrame(h); }
    void await_resume() const noexcept {}
  };
  return Awaiter{};
}

// Resumes the awaiting task on the next RunEndOfFrame.
inline auto EndOfFrame() {
  struct Awaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { detail::QueueEndOfFrame(h); }
    void await_resume() const noexcept {}
  };
  return Awaiter{};
}

// Counts `seconds` down from the frame times of later RunFrame calls; resumes when it reaches 0 or less,
// never in the frame that started the wait.
inline auto Delay(float seconds) {
  struct Awaiter {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { detail::QueueDelay(h, seconds); }
    void await_resume() const noexcept {}
  };
  return Awaiter{seconds};
}

// Resumes the tasks waiting for this frame: NextFrame waits queued before the call, and delays that run
// out with this frame's time. Tasks that wait again while being resumed are kept for a later frame.
void RunFrame(float deltaTime);
void RunEndOfFrame();

// Number of tasks waiting on the scheduler.
size_t PendingCount();

}  // namespace tasks
