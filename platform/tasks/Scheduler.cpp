#include "platform/tasks/Scheduler.h"

#include <utility>
#include <vector>

namespace tasks {
namespace {

struct Delayed {
  std::coroutine_handle<> handle;
  float remaining;
};

struct Queues {
  std::vector<std::coroutine_handle<>> nextFrame;
  std::vector<std::coroutine_handle<>> endOfFrame;
  std::vector<Delayed> delays;
};

Queues& Q() {
  static Queues q;
  return q;
}

}  // namespace

namespace detail {
void QueueNextFrame(std::coroutine_handle<> h) { Q().nextFrame.push_back(h); }
void QueueEndOfFrame(std::coroutine_handle<> h) { Q().endOfFrame.push_back(h); }
void QueueDelay(std::coroutine_handle<> h, float seconds) { Q().delays.push_back({h, seconds}); }
}  // namespace detail

void RunFrame(float deltaTime) {
  std::vector<std::coroutine_handle<>> due = std::exchange(Q().nextFrame, {});
  std::vector<Delayed> delays = std::exchange(Q().delays, {});
  std::vector<Delayed> waiting;
  for (Delayed& d : delays) {
    d.remaining -= deltaTime;
    if (d.remaining <= 0) {
      due.push_back(d.handle);
    } else {
      waiting.push_back(d);
    }
  }
  // Waits added while resuming go after the ones still counting, in the order they were made.
  std::vector<Delayed>& live = Q().delays;
  live.insert(live.begin(), waiting.begin(), waiting.end());
  for (std::coroutine_handle<> h : due) h.resume();
}

void RunEndOfFrame() {
  std::vector<std::coroutine_handle<>> due = std::exchange(Q().endOfFrame, {});
  for (std::coroutine_handle<> h : due) h.resume();
}

size_t PendingCount() { return Q().nextFrame.size() + Q().endOfFrame.size() + Q().delays.size(); }

}  // namespace tasks
