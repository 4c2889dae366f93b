#include "platform/tasks/TaskOwner.h"

#include <utility>

namespace tasks {
namespace {

// Runs a kept task and logs its error: nobody else will look at it.
Task<> Guard(Task<> inner) {
  try {
    co_await inner;
  } catch (...) {
    detail::ReportUnobserved(std::current_exception());
  }
}

}  // namespace

TaskOwner::Id TaskOwner::Start(Task<> task) {
  if (!task.Valid()) return 0;
  Prune();
  Task<> guarded = Guard(std::move(task));
  if (guarded.IsCompleted()) return 0;
  Id id = nextId_++;
  kept_.push_back({id, std::move(guarded)});
  return id;
}

bool TaskOwner::Stop(Id id) {
  for (size_t i = 0; i < kept_.size(); ++i) {
    if (kept_[i].id != id) continue;
    bool running = !kept_[i].task.IsCompleted();
    // Taken out first: cancelling may run code that starts or stops other kept tasks.
    Task<> task = std::move(kept_[i].task);
    kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(i));
    task.Cancel();
    return running;
  }
  return false;
}

void TaskOwner::StopAll() {
  while (!kept_.empty()) {
    std::vector<Kept> all = std::exchange(kept_, {});
    for (Kept& k : all) k.task.Cancel();
  }
}

size_t TaskOwner::RunningCount() {
  Prune();
  return kept_.size();
}

void TaskOwner::Prune() {
  std::erase_if(kept_, [](const Kept& k) { return k.task.IsCompleted(); });
}

}  // namespace tasks
