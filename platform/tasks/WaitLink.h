#pragma once

#include <coroutine>
#include <type_traits>

namespace tasks::detail {

// The part of a task's promise that knows where its suspended frame is registered to be resumed (the
// frame scheduler, a completion source, or a task it awaits). Whoever resumes the frame clears it first;
// a frame destroyed while it is registered tells that place to forget it, so nothing ever resumes a
// destroyed frame. A frame that is not registered anywhere and not done is running.
struct WaitLink {
  using Unlink = void (*)(void* where, WaitLink* self) noexcept;

  Unlink unlink = nullptr;
  void* where = nullptr;
  // Cancelled while it was running: it is destroyed as soon as it next waits, instead of waiting.
  bool cancelRequested = false;

  WaitLink() = default;
  WaitLink(const WaitLink&) = delete;
  WaitLink& operator=(const WaitLink&) = delete;
  ~WaitLink() {
    if (unlink) unlink(where, this);
  }

  void Link(Unlink fn, void* at) noexcept {
    unlink = fn;
    where = at;
  }
  void Clear() noexcept {
    unlink = nullptr;
    where = nullptr;
  }
};

// The wait link of a suspending coroutine, or none when it is not one of the tasks.
template <class P>
WaitLink* LinkOf(std::coroutine_handle<P> h) noexcept {
  if constexpr (std::is_base_of_v<WaitLink, P>) {
    return &h.promise();
  } else {
    return nullptr;
  }
}

// While a scope is open, dropping a task that has not completed destroys its frame (and so everything it
// holds) instead of letting it run on.
bool Cancelling() noexcept;
class CancelScope {
 public:
  CancelScope() noexcept;
  ~CancelScope();
  CancelScope(const CancelScope&) = delete;
  CancelScope& operator=(const CancelScope&) = delete;
};

// Resumes a frame outside any cancellation going on around the call.
void Resume(std::coroutine_handle<> h);

// Destroys a frame that was cancelled while it ran, at the scheduler's next run (it is suspended by then).
void QueueReap(std::coroutine_handle<> h) noexcept;

// True when the frame must not wait because it was cancelled; it has then been queued for destruction.
inline bool ReapIfCancelled(std::coroutine_handle<> h, WaitLink* link) noexcept {
  if (!link || !link->cancelRequested) return false;
  QueueReap(h);
  return true;
}

}  // namespace tasks::detail
