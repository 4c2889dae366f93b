#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/tasks/Task.h"

namespace tasks {

// Keeps tasks that belong to something with a lifetime (a scene component's routines, a screen's
// loaders). Destroying the owner, or Stop, cancels them: their frames are destroyed with every task they
// hold, and none of them resumes again. A task that fails has its error logged, since nobody awaits it.
// Tasks a kept task started and let go of are not kept.
class TaskOwner {
 public:
  using Id = uint64_t;

  TaskOwner() = default;
  ~TaskOwner() { StopAll(); }
  TaskOwner(const TaskOwner&) = delete;
  TaskOwner& operator=(const TaskOwner&) = delete;

  // Keeps a started task; returns the id to stop it with (0 for an empty task). A task that already
  // completed is not kept (an error it ended with is logged).
  Id Start(Task<> task);
  // Cancels the task with that id; false when it is not kept (completed, stopped, unknown).
  bool Stop(Id id);
  // Cancels every kept task.
  void StopAll();
  // Number of kept tasks that have not completed.
  size_t RunningCount();

 private:
  struct Kept {
    Id id;
    Task<> task;
  };
  void Prune();

  std::vector<Kept> kept_;
  Id nextId_ = 1;
};

}  // namespace tasks
