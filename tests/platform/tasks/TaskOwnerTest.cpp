/*
 * Checks who destroys a suspended coroutine, and when, by letting coroutines write to a shared
 * log. A Probe in a coroutine adds its name with "~" when the frame's locals are destroyed, so the
 * order of entries shows resumption and destruction together. The tests cancel through an owner,
 * through a task handle or from inside a running coroutine, then step frames to prove that nothing
 * cancelled is resumed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tasks/Scheduler.h"
#include "platform/tasks/TaskOwner.h"
#include "support/LogCapture.h"

namespace {

using Log = std::vector<std::string>;

// Marks its destruction, to show that a cancelled frame's locals are destroyed.
struct Probe {
  // The log is written during destruction, so it has to outlive the coroutine frame that holds the
  // Probe.
  Log* log;
  std::string name;
  ~Probe() { log->push_back("~" + name); }
};

tasks::Task<> Child(Log* log) {
  Probe p{log, "child"};
  co_await tasks::NextFrame();
  log->push_back("child resumed");
}

tasks::Task<> Parent(Log* log) {
  Probe p{log, "parent"};
  // The child runs up to its first wait during this call, before the parent awaits it. Its handle
  // lives in the parent's frame, so destroying the parent destroys the child too.
  tasks::Task<> child = Child(log);
  co_await child;
  log->push_back("parent resumed");
}

tasks::Task<> WaitsOnSource(Log* log, tasks::TaskCompletionSource<int>* source) {
  Probe p{log, "waiter"};
  int v = co_await source->GetTask();
  log->push_back("got " + std::to_string(v));
}

tasks::Task<> Delayed(Log* log, float seconds) {
  Probe p{log, "delayed"};
  co_await tasks::DelayRealtime(seconds);
  log->push_back("delay over");
}

TEST(TaskOwner, DestroyedOwnerDestroysItsFramesAndNoneResumes) {
  Log log;
  tasks::TaskCompletionSource<int> source;
  {
    tasks::TaskOwner owner;
    owner.Start(Parent(&log));
    owner.Start(WaitsOnSource(&log, &source));
    owner.Start(Delayed(&log, 0.5f));
    EXPECT_EQ(owner.RunningCount(), 3u);
    EXPECT_TRUE(log.empty());
  }
  // Innermost frames go first, each with its locals.
  EXPECT_EQ(log, (Log{"~child", "~parent", "~waiter", "~delayed"}));
  EXPECT_EQ(tasks::PendingCount(), 0u);
  // The source completes, a frame passes and a frame ends after the owner has gone. None of them
  // may reach a destroyed coroutine, so the log stays at four entries.
  source.SetResult(1);
  tasks::RunFrame(1.0f);
  tasks::RunEndOfFrame();
  EXPECT_EQ(log.size(), 4u);
}

TEST(TaskOwner, StopCancelsOneAndKeepsTheOthers) {
  Log log;
  tasks::TaskOwner owner;
  tasks::TaskOwner::Id parent = owner.Start(Parent(&log));
  owner.Start(Delayed(&log, 0.25f));
  EXPECT_TRUE(owner.Stop(parent));
  EXPECT_FALSE(owner.Stop(parent));
  // An id that was not handed out is answered with false, like one already stopped.
  EXPECT_FALSE(owner.Stop(12345));
  // This frame would have resumed the child of the stopped task. It does end the delay of 0.25
  // seconds, so the other task finishes and leaves the owner empty.
  tasks::RunFrame(0.25f);
  EXPECT_EQ(log, (Log{"~child", "~parent", "delay over", "~delayed"}));
  EXPECT_EQ(owner.RunningCount(), 0u);
  // A task that is already complete is not kept, and its id is 0.
  EXPECT_EQ(owner.Start(tasks::CompletedTask()), 0u);
}

tasks::Task<> AwaitsElsewhere(Log* log, tasks::Task<>* other) {
  Probe p{log, "awaiter"};
  co_await *other;
  log->push_back("awaiter resumed");
}

TEST(TaskOwner, AwaitedTaskHeldElsewhereOutlivesItsCancelledAwaiter) {
  Log log;
  tasks::Task<> shared = Child(&log);
  {
    tasks::TaskOwner owner;
    // The awaiter gets a pointer to the shared task and does not own it, so cancelling the awaiter
    // leaves the shared task running.
    owner.Start(AwaitsElsewhere(&log, &shared));
  }
  EXPECT_EQ(log, (Log{"~awaiter"}));
  tasks::RunFrame(0.1f);  // the shared task completes and has nobody to resume
  EXPECT_EQ(log, (Log{"~awaiter", "child resumed", "~child"}));
  EXPECT_TRUE(shared.IsCompleted());
}

TEST(TaskOwner, AwaiterOfACancelledTaskStaysSuspended) {
  Log log;
  tasks::Task<> inner = Child(&log);
  tasks::Task<> outer = AwaitsElsewhere(&log, &inner);
  // Cancelling destroys the frame at once and leaves the handle invalid. The outer task is neither
  // resumed nor failed by this and stays suspended until it is cancelled itself.
  inner.Cancel();
  EXPECT_FALSE(inner.Valid());
  tasks::RunFrame(0.1f);
  EXPECT_EQ(log, (Log{"~child"}));
  EXPECT_FALSE(outer.IsCompleted());
  outer.Cancel();
  EXPECT_EQ(log, (Log{"~child", "~awaiter"}));
}

struct SelfStop {
  tasks::TaskOwner owner;
  tasks::TaskOwner::Id id = 0;
  Log log;
};

tasks::Task<> StopsItself(SelfStop* s) {
  Probe p{&s->log, "self"};
  co_await tasks::NextFrame();
  s->owner.Stop(s->id);  // cancelled while it runs: it goes on until it waits next
  s->log.push_back("still running");
  co_await tasks::NextFrame();
  s->log.push_back("never");
}

TEST(TaskOwner, TaskStoppingItselfEndsAtItsNextWait) {
  SelfStop s;
  // The coroutine stops at its first wait before Start returns, so the id is stored by the time
  // the coroutine uses it.
  s.id = s.owner.Start(StopsItself(&s));
  tasks::RunFrame(0.1f);
  EXPECT_EQ(s.log, (Log{"still running"}));
  // The stopped task is not resumed from its second wait. Its frame is destroyed during this step,
  // and "never" is not logged.
  tasks::RunFrame(0.1f);
  EXPECT_EQ(s.log, (Log{"still running", "~self"}));
  tasks::RunFrame(0.1f);
  EXPECT_EQ(s.log.size(), 2u);
}

tasks::Task<> CancelsSibling(Log* log, tasks::Task<>* sibling) {
  co_await tasks::NextFrame();
  sibling->Cancel();
  log->push_back("cancelled sibling");
}

TEST(TaskOwner, FrameDestroyedByAnotherInTheSameFrameIsSkipped) {
  Log log;
  // The victim is declared empty first because the killer needs its address, yet the killer has to
  // start waiting before the victim does to be resumed first.
  tasks::Task<> victim;
  tasks::Task<> killer = CancelsSibling(&log, &victim);
  victim = Child(&log);  // due in the same frame, after the killer
  tasks::RunFrame(0.1f);
  // Cancel destroys the victim before it returns, so "~child" comes ahead of the killer's own
  // entry.
  EXPECT_EQ(log, (Log{"~child", "cancelled sibling"}));
  EXPECT_TRUE(killer.IsCompleted());
}

TEST(TaskOwner, AwaiterOfATaskDroppedMidwayIsCancelledCleanly) {
  Log log;
  // The handle is on the heap so that it can be deleted while the awaiter is still suspended on
  // it.
  auto* held = new tasks::Task<>(Child(&log));
  tasks::Task<> awaiter = AwaitsElsewhere(&log, held);
  delete held;  // the awaited task runs on alone and will not resume its awaiter
  tasks::RunFrame(0.1f);
  EXPECT_EQ(log, (Log{"child resumed", "~child"}));
  EXPECT_FALSE(awaiter.IsCompleted());
  // The awaited task is long finished here. Cancelling must destroy the awaiter's frame without
  // touching that task again.
  awaiter.Cancel();
  EXPECT_EQ(log, (Log{"child resumed", "~child", "~awaiter"}));
}

tasks::Task<> Fails() {
  co_await tasks::NextFrame();
  throw std::runtime_error("routine failed");
}

TEST(TaskOwner, FailuresOfKeptTasksAreLogged) {
  testsupport::LogCapture capture;
  tasks::TaskOwner owner;
  // Nobody awaits this task, so the log is the one place where its exception can show. The failed
  // task also has to leave the owner.
  owner.Start(Fails());
  tasks::RunFrame(0.1f);
  EXPECT_TRUE(capture.contains("routine failed"));
  EXPECT_EQ(owner.RunningCount(), 0u);
}

}  // namespace
