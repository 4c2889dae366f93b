#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/tasks/WaitLink.h"

// Cooperative tasks: C++20 coroutines that start at once, run on the main thread until they first wait,
// and are resumed by whatever completes what they wait for (another task, a TaskCompletionSource, or the
// frame scheduler of Scheduler.h). A task can be awaited by one awaiter at a time.
//
// A Task object owns its frame. Dropping it before the task has completed lets the task run on by itself
// (its error, if any, is logged); Cancel() instead destroys the frame and every task it holds, so none of
// them resumes again. TaskOwner (TaskOwner.h) cancels the tasks it keeps when it is destroyed.
namespace tasks {

template <class T = void>
class Task;

namespace detail {

// Reports the error of a task nobody will observe any more.
void ReportUnobserved(std::exception_ptr error) noexcept;

struct PromiseBase : WaitLink {
  std::coroutine_handle<> continuation;
  // The awaiting task's link while it waits for this one; cleared when either side goes away.
  WaitLink* continuationLink = nullptr;
  std::exception_ptr error;
  bool detached = false;  // the Task object is gone; the frame frees itself when it ends

  PromiseBase() = default;
  ~PromiseBase() {
    // Destroyed before completing: the task awaiting it stays suspended, waiting for nothing.
    if (continuationLink && continuationLink->where == this)
      continuationLink->Link(&WaitsForNothing, nullptr);
  }

  static void WaitsForNothing(void*, WaitLink*) noexcept {}

  // Unlink for a task awaiting this one: it is destroyed, so this task must not resume it.
  static void ForgetContinuation(void* where, WaitLink*) noexcept {
    auto* awaited = static_cast<PromiseBase*>(where);
    awaited->continuation = {};
    awaited->continuationLink = nullptr;
  }

  std::suspend_never initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      PromiseBase& p = h.promise();
      WaitLink* awaiting = std::exchange(p.continuationLink, nullptr);
      if (p.detached) {
        // Nobody holds this task any more, so its awaiter is not resumed; it stays suspended, known to
        // wait for nothing, so that cancelling it destroys it.
        if (awaiting) awaiting->Link(&WaitsForNothing, nullptr);
        if (p.error) ReportUnobserved(p.error);
        h.destroy();
        return std::noop_coroutine();
      }
      if (awaiting) awaiting->Clear();
      return p.continuation ? p.continuation : std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class T>
struct Promise : PromiseBase {
  std::optional<T> value;
  Task<T> get_return_object() noexcept;
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
};

template <>
struct Promise<void> : PromiseBase {
  Task<void> get_return_object() noexcept;
  void return_void() noexcept {}
};

}  // namespace detail

template <class T>
class Task {
 public:
  using promise_type = detail::Promise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) noexcept : h_(h) {}
  Task(Task&& other) noexcept : h_(std::exchange(other.h_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Release();
      h_ = std::exchange(other.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Release(); }

  bool Valid() const noexcept { return static_cast<bool>(h_); }
  // Destroys the task's frame, and with it every task it holds, unless it has completed; none of them
  // resumes again, and a task awaiting this one stays suspended. A task cancelled while it runs (from its
  // own code) is destroyed when it next waits. Leaves this object empty.
  void Cancel() noexcept {
    detail::CancelScope scope;
    Release();
  }
  bool IsCompleted() const noexcept { return h_ && h_.done(); }
  bool IsFaulted() const noexcept { return IsCompleted() && h_.promise().error != nullptr; }
  std::exception_ptr Exception() const noexcept { return IsCompleted() ? h_.promise().error : nullptr; }

  // The result of a completed task; rethrows its error. Fails when the task has not completed.
  decltype(auto) Result() const {
    if (!IsCompleted()) throw std::logic_error("The task has not completed.");
    if (h_.promise().error) std::rethrow_exception(h_.promise().error);
    if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*h_.promise().value);
  }

  // Holds the handle alone: GCC 12 may destroy a co_await operand's temporaries twice.
  struct Awaiter {
    Handle h;
    bool await_ready() const noexcept { return !h || h.done(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> awaiting) const {
      if (h.promise().continuation) throw std::logic_error("The task is already awaited.");
      detail::WaitLink* link = detail::LinkOf(awaiting);
      if (detail::ReapIfCancelled(awaiting, link)) return true;
      h.promise().continuation = awaiting;
      if (link) {
        h.promise().continuationLink = link;
        link->Link(&detail::PromiseBase::ForgetContinuation, static_cast<detail::PromiseBase*>(&h.promise()));
      }
      return true;
    }
    T await_resume() const {
      if (!h) throw std::logic_error("The task is empty.");
      if (h.promise().error) std::rethrow_exception(h.promise().error);
      // A completed task may be awaited again and read through Result(), so the value stays in place;
      // only a type that cannot be copied is moved out (once).
      if constexpr (std::is_copy_constructible_v<T>) {
        return *h.promise().value;
      } else if constexpr (!std::is_void_v<T>) {
        return std::move(*h.promise().value);
      }
    }
  };
  Awaiter operator co_await() const noexcept { return Awaiter{h_}; }

 private:
  void Release() noexcept {
    if (!h_) return;
    promise_type& p = h_.promise();
    if (h_.done()) {
      h_.destroy();
    } else if (!detail::Cancelling()) {
      p.detached = true;
    } else if (p.unlink) {
      h_.destroy();  // suspended: its wait forgets it
    } else {
      p.detached = true;  // running: it cannot be destroyed under its own feet
      p.cancelRequested = true;
    }
    h_ = {};
  }

  Handle h_;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
  return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
  return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
}  // namespace detail

// A task that has already completed.
Task<> CompletedTask();

// A task completed from outside: its tasks finish when SetResult or SetException is called.
template <class T = void>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : state_(std::make_shared<State>()) {}

  // A new task that completes with this source. Any number may be taken.
  Task<T> GetTask() const { return Wait(state_); }
  bool IsCompleted() const { return state_->done; }

  template <class... U>
  void SetResult(U&&... v) {
    if (state_->done) throw std::logic_error("The task was already completed.");
    if constexpr (!std::is_void_v<T>) state_->value.emplace(std::forward<U>(v)...);
    Finish();
  }
  void SetException(std::exception_ptr error) {
    if (state_->done) throw std::logic_error("The task was already completed.");
    state_->error = error;
    Finish();
  }

 private:
  struct Empty {};
  struct Waiter {
    std::coroutine_handle<> handle;
    detail::WaitLink* link;
  };
  struct State {
    bool done = false;
    std::exception_ptr error;
    std::optional<std::conditional_t<std::is_void_v<T>, Empty, T>> value;
    std::vector<Waiter> waiters;
    std::vector<Waiter>* finishing = nullptr;  // the waiters being resumed by Finish
  };
  static void Forget(std::vector<Waiter>& list, detail::WaitLink* link) noexcept {
    for (Waiter& w : list) {
      if (w.link == link) w = Waiter{};
    }
  }
  static void Unlink(void* where, detail::WaitLink* self) noexcept {
    auto* state = static_cast<State*>(where);
    Forget(state->waiters, self);
    if (state->finishing) Forget(*state->finishing, self);
  }
  // Holds a plain pointer: GCC 12 may destroy a co_await operand's temporaries twice.
  struct Awaiter {
    State* state;
    bool await_ready() const noexcept { return state->done; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
      detail::WaitLink* link = detail::LinkOf(h);
      if (detail::ReapIfCancelled(h, link)) return;
      state->waiters.push_back({h, link});
      if (link) link->Link(&Unlink, state);
    }
    void await_resume() const {}
  };

  static Task<T> Wait(std::shared_ptr<State> state) {
    co_await Awaiter{state.get()};
    if (state->error) std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>) {
      co_return *state->value;
    }
  }

  void Finish() {
    state_->done = true;
    // Resuming may drop the last other reference to the state.
    std::shared_ptr<State> keep = state_;
    std::vector<Waiter> waiters = std::move(keep->waiters);
    keep->waiters.clear();
    keep->finishing = &waiters;
    for (size_t i = 0; i < waiters.size(); ++i) {
      Waiter w = waiters[i];
      if (!w.handle) continue;  // destroyed by a waiter resumed before it
      if (w.link) w.link->Clear();
      detail::Resume(w.handle);
    }
    keep->finishing = nullptr;
  }

  std::shared_ptr<State> state_;
};

}  // namespace tasks
