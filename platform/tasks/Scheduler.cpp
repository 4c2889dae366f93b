#include "platform/tasks/Scheduler.h"

#include <cmath>
#include <utility>
#include <vector>

namespace tasks {
namespace {

struct Entry {
  std::coroutine_handle<> handle;
  detail::WaitLink* link;
  float remaining;
  bool realtime;
  const IOperation* operation;
};

using List = std::vector<Entry>;

struct Queues {
  List nextFrame;
  List endOfFrame;
  List fixedUpdate;
  List delays;
  List operations;
  // Lists being resumed right now; a frame destroyed meanwhile is forgotten there too.
  std::vector<List*> inFlight;
  std::vector<std::coroutine_handle<>> reap;
};

// Never destroyed: tasks that still wait when the process ends stay reachable, and nothing resumes them
// during shutdown.
Queues& Q() {
  static Queues* q = new Queues;
  return *q;
}

thread_local int cancelDepth = 0;

// Frame times that are not finite count as 0, so a bad clock cannot release or freeze every delay.
float Finite(float t) { return std::isfinite(t) ? t : 0.0f; }

void Forget(List& list, detail::WaitLink* link) noexcept {
  for (Entry& e : list) {
    if (e.link == link) e = Entry{};
  }
}

void Unlink(void*, detail::WaitLink* self) noexcept {
  Queues& q = Q();
  for (List* list : {&q.nextFrame, &q.endOfFrame, &q.fixedUpdate, &q.delays, &q.operations})
    Forget(*list, self);
  for (List* list : q.inFlight) Forget(*list, self);
}

// Frames cancelled while they ran, now suspended: destroyed with everything they hold.
void Reap() {
  Queues& q = Q();
  while (!q.reap.empty()) {
    std::vector<std::coroutine_handle<>> due = std::exchange(q.reap, {});
    detail::CancelScope scope;
    for (std::coroutine_handle<> h : due) h.destroy();
  }
}

void ResumeAll(List due) {
  Queues& q = Q();
  q.inFlight.push_back(&due);
  // Resumed code runs outside any cancellation that may be going on around this call.
  int depth = std::exchange(cancelDepth, 0);
  for (size_t i = 0; i < due.size(); ++i) {
    Entry e = due[i];
    if (!e.handle) continue;  // destroyed by a task resumed before it
    if (e.link) e.link->Clear();
    e.handle.resume();
  }
  cancelDepth = depth;
  q.inFlight.pop_back();
}

}  // namespace

namespace detail {

bool Cancelling() noexcept { return cancelDepth > 0; }
CancelScope::CancelScope() noexcept { ++cancelDepth; }
CancelScope::~CancelScope() { --cancelDepth; }

void QueueReap(std::coroutine_handle<> h) noexcept { Q().reap.push_back(h); }

void Resume(std::coroutine_handle<> h) {
  int depth = std::exchange(cancelDepth, 0);
  h.resume();
  cancelDepth = depth;
}

void Enqueue(Queue queue, std::coroutine_handle<> h, WaitLink* link, float seconds,
             const IOperation* operation) {
  Queues& q = Q();
  // A NaN wait would never end; it ends like a wait of 0.
  Entry e{h, link, std::isnan(seconds) ? 0.0f : seconds, queue == Queue::DelayRealtime, operation};
  switch (queue) {
    case Queue::NextFrame:
      q.nextFrame.push_back(e);
      break;
    case Queue::EndOfFrame:
      q.endOfFrame.push_back(e);
      break;
    case Queue::FixedUpdate:
      q.fixedUpdate.push_back(e);
      break;
    case Queue::Delay:
    case Queue::DelayRealtime:
      q.delays.push_back(e);
      break;
    case Queue::Operation:
      q.operations.push_back(e);
      break;
  }
  if (link) link->Link(&Unlink, nullptr);
}

}  // namespace detail

void RunFrame(float deltaTime, float unscaledDeltaTime) {
  Reap();
  deltaTime = Finite(deltaTime);
  unscaledDeltaTime = Finite(unscaledDeltaTime);
  Queues& q = Q();
  List due = std::exchange(q.nextFrame, {});
  List waiting;
  for (Entry& d : std::exchange(q.delays, {})) {
    if (!d.handle) continue;
    d.remaining -= d.realtime ? unscaledDeltaTime : deltaTime;
    (d.remaining <= 0 ? due : waiting).push_back(d);
  }
  // Waits added while resuming go after the ones still counting, in the order they were made.
  q.delays.insert(q.delays.begin(), waiting.begin(), waiting.end());
  // Operations are polled now, before anything resumes, so the frame sees one consistent picture.
  List pending;
  for (Entry& p : std::exchange(q.operations, {})) {
    if (!p.handle) continue;
    (p.operation->IsDone() ? due : pending).push_back(p);
  }
  q.operations.insert(q.operations.begin(), pending.begin(), pending.end());
  ResumeAll(std::move(due));
}

void RunFrame(float deltaTime) { RunFrame(deltaTime, deltaTime); }

void RunFixedUpdate() {
  Reap();
  ResumeAll(std::exchange(Q().fixedUpdate, {}));
}

void RunEndOfFrame() {
  Reap();
  ResumeAll(std::exchange(Q().endOfFrame, {}));
}

size_t PendingCount() {
  const Queues& q = Q();
  size_t n = 0;
  for (const List* list : {&q.nextFrame, &q.endOfFrame, &q.fixedUpdate, &q.delays, &q.operations}) {
    for (const Entry& e : *list) n += e.handle ? 1 : 0;
  }
  return n;
}

}  // namespace tasks
