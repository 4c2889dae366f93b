/*
 * Checks what a task hands back: a value, a stored exception, or a completion supplied later
 * through a TaskCompletionSource. Small coroutines are chained so that a result or an error has to
 * travel through an await to reach the test. Coroutines without a pending wait finish during the
 * call that starts them, and the others advance when a source is completed or the scheduler is
 * stepped.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tasks/Scheduler.h"
#include "platform/tasks/Task.h"
#include "support/LogCapture.h"

namespace {

tasks::Task<int> Answer() { co_return 42; }

// The inner task is taken by value, so it lives in this coroutine's frame and stays alive while it
// is awaited.
tasks::Task<int> Twice(tasks::Task<int> inner) {
  int v = co_await inner;
  co_return v * 2;
}

tasks::Task<> Fail() {
  throw std::runtime_error("failed");
  // The statement is not reached, but it makes the function a coroutine. Without it the exception
  // would leave the call itself and would not be stored in the task.
  co_return;
}

tasks::Task<> FramesThenMark(std::vector<std::string>* log) {
  log->push_back("start");
  co_await tasks::NextFrame();
  log->push_back("frame");
  co_await tasks::EndOfFrame();
  log->push_back("end of frame");
  co_await tasks::Delay(0.25f);
  log->push_back("delayed");
}

tasks::Task<std::string> AwaitSource(tasks::TaskCompletionSource<std::string>* source) {
  std::string text = co_await source->GetTask();
  co_return text + "!";
}

// A string this long is normally kept on the heap, so if an await moved it out of the task, the
// next read would most likely find it empty.
tasks::Task<std::string> Text() { co_return std::string("a text too long for the short-string buffer"); }

tasks::Task<std::string> AwaitTwice(tasks::Task<std::string>* task) {
  std::string first = co_await *task;
  std::string second = co_await *task;
  co_return first + "|" + second;
}

}  // namespace

TEST(Task, CompletesSynchronouslyWithoutWaits) {
  tasks::Task<int> t = Answer();
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_EQ(t.Result(), 42);
  // The inner task is complete before it is awaited, so no suspension takes place and 42 becomes
  // 84 within the call.
  tasks::Task<int> doubled = Twice(Answer());
  ASSERT_TRUE(doubled.IsCompleted());
  EXPECT_EQ(doubled.Result(), 84);
  EXPECT_TRUE(tasks::CompletedTask().IsCompleted());
}

TEST(Task, AResultReadsTheSameOnEveryAwait) {
  const std::string text = "a text too long for the short-string buffer";
  tasks::Task<std::string> source = Text();
  tasks::Task<std::string> both = AwaitTwice(&source);
  ASSERT_TRUE(both.IsCompleted());
  EXPECT_EQ(both.Result(), text + "|" + text);
  // The result can still be read from the task itself after two awaits.
  EXPECT_EQ(source.Result(), text);
}

TEST(Task, ErrorsAreKeptAndRethrown) {
  tasks::Task<> t = Fail();
  ASSERT_TRUE(t.IsFaulted());
  EXPECT_THROW(t.Result(), std::runtime_error);
  tasks::TaskCompletionSource<int> source;
  tasks::Task<int> chained = Twice(source.GetTask());
  EXPECT_FALSE(chained.IsCompleted());
  // Reading a result that is not there yet throws logic_error and does not block. The task is
  // unharmed and later takes the source's own error.
  EXPECT_THROW(chained.Result(), std::logic_error);
  source.SetException(std::make_exception_ptr(std::out_of_range("late")));
  ASSERT_TRUE(chained.IsFaulted());
  EXPECT_THROW(chained.Result(), std::out_of_range);
  // A source completes once. Setting a value after the exception throws and does not replace it.
  EXPECT_THROW(source.SetResult(1), std::logic_error);
}

TEST(Task, CompletionSourceResumesEveryWaiter) {
  tasks::TaskCompletionSource<std::string> source;
  tasks::Task<std::string> a = AwaitSource(&source);
  tasks::Task<std::string> b = AwaitSource(&source);
  EXPECT_FALSE(a.IsCompleted());
  // Both waiters run to their end inside this call, so their results can be read without stepping
  // a frame.
  source.SetResult("done");
  EXPECT_EQ(a.Result(), "done!");
  EXPECT_EQ(b.Result(), "done!");
}

TEST(Task, SchedulerResumesOnFrames) {
  std::vector<std::string> log;
  tasks::Task<> t = FramesThenMark(&log);
  EXPECT_EQ(log, std::vector<std::string>{"start"});
  tasks::RunEndOfFrame();  // nothing waits for it yet
  EXPECT_EQ(log.size(), 1u);
  // The first wait ends here and the coroutine goes on to wait for the end of the frame, which
  // needs the separate call below.
  tasks::RunFrame(0.1f);
  EXPECT_EQ(log.back(), "frame");
  tasks::RunEndOfFrame();
  EXPECT_EQ(log.back(), "end of frame");
  // The delay counts only frames after the one that started it.
  tasks::RunFrame(0.125f);
  // 0.125 and 0.0625 make 0.1875, short of the 0.25 delay. The next 0.0625 reaches it exactly, as
  // these fractions have exact binary values.
  tasks::RunFrame(0.0625f);
  EXPECT_EQ(log.back(), "end of frame");
  tasks::RunFrame(0.0625f);
  EXPECT_EQ(log.back(), "delayed");
  EXPECT_TRUE(t.IsCompleted());
  EXPECT_EQ(tasks::PendingCount(), 0u);
}

TEST(Task, DroppedTaskFinishesAndReportsItsError) {
  testsupport::LogCapture capture;
  tasks::TaskCompletionSource<int> source;
  { tasks::Task<int> dropped = Twice(source.GetTask()); }
  source.SetException(std::make_exception_ptr(std::runtime_error("nobody looks")));
  // The handle was destroyed while the task was suspended, but the task still ran on when the
  // source failed. Its error is logged exactly once because no handle is left to read it from.
  ASSERT_EQ(capture.entries().size(), 1u);
  EXPECT_EQ(capture.entries()[0].type, host::LogType::Exception);
  EXPECT_TRUE(capture.contains("nobody looks"));
}
