#include "platform/tasks/Scheduler.h"

#include <cmath>
#include <utility>
#include <vector>

namespace tasks {
namespace {

struct Delayed {
  std::coroutine_handle<> handle;
  float remaining;
  bool realtime;
};

struct Polled {
  std::coroutine_handle<> handle;
  const IOperation* operation;
};

struct Queues {
  std::vector<std::coroutine_handle<>> nextFrame;
  std::vector<std::coroutine_handle<>> endOfFrame;
  std::vector<std::coroutine_handle<>> fixedUpdate;
  std::vector<Delayed> delays;
  std::vector<Polled> operations;
};

Queues& Q() {
  static Queues q;
  return q;
}

// Frame times that are not finite count as 0, so a bad clock cannot release or freeze every delay.
float Finite(float t) { return std::isfinite(t) ? t : 0.0f; }

void ResumeAll(const std::vector<std::coroutine_handle<>>& due) {
  for (std::coroutine_handle<> h : due) h.resume();
}

}  // namespace

namespace detail {
void QueueNextFrame(std::coroutine_handle<> h) { Q().nextFrame.push_back(h); }
void QueueEndOfFrame(std::coroutine_handle<> h) { Q().endOfFrame.push_back(h); }
void QueueFixedUpdate(std::coroutine_handle<> h) { Q().fixedUpdate.push_back(h); }
void QueueDelay(std::coroutine_handle<> h, float seconds, bool realtime) {
  // A NaN wait would never end; it ends like a wait of 0.
  Q().delays.push_back({h, std::isnan(seconds) ? 0.0f : seconds, realtime});
}
void QueueOperation(std::coroutine_handle<> h, const IOperation* operation) {
  Q().operations.push_back({h, operation});
}
}  // namespace detail

void RunFrame(float deltaTime, float unscaledDeltaTime) {
  deltaTime = Finite(deltaTime);
  unscaledDeltaTime = Finite(unscaledDeltaTime);
  std::vector<std::coroutine_handle<>> due = std::exchange(Q().nextFrame, {});
  std::vector<Delayed> delays = std::exchange(Q().delays, {});
  std::vector<Delayed> waiting;
  for (Delayed& d : delays) {
    d.remaining -= d.realtime ? unscaledDeltaTime : deltaTime;
    if (d.remaining <= 0) {
      due.push_back(d.handle);
    } else {
      waiting.push_back(d);
    }
  }
  // Waits added while resuming go after the ones still counting, in the order they were made.
  std::vector<Delayed>& live = Q().delays;
  live.insert(live.begin(), waiting.begin(), waiting.end());
  // Operations are polled now, before anything resumes, so the frame sees one consistent picture.
  std::vector<Polled> polled = std::exchange(Q().operations, {});
  std::vector<Polled> pending;
  for (const Polled& p : polled) {
    if (p.operation->IsDone()) {
      due.push_back(p.handle);
    } else {
      pending.push_back(p);
    }
  }
  std::vector<Polled>& livePolled = Q().operations;
  livePolled.insert(livePolled.begin(), pending.begin(), pending.end());
  ResumeAll(due);
}

void RunFrame(float deltaTime) { RunFrame(deltaTime, deltaTime); }

void RunFixedUpdate() { ResumeAll(std::exchange(Q().fixedUpdate, {})); }

void RunEndOfFrame() { ResumeAll(std::exchange(Q().endOfFrame, {})); }

size_t PendingCount() {
  const Queues& q = Q();
  return q.nextFrame.size() + q.endOfFrame.size() + q.fixedUpdate.size() + q.delays.size() +
         q.operations.size();
}

}  // namespace tasks
