/*
 * Steps the task scheduler with chosen frame times and checks in which frame waiting coroutines
 * resume. The coroutines start running when called, stop at their first wait and leave their mark
 * through pointers to the test's locals. Scaled time and real time are the two arguments of
 * RunFrame, and the waits here use one or the other.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/tasks/Scheduler.h"
#include "platform/tasks/Task.h"

namespace {

struct Flag : tasks::IOperation {
  bool done = false;
  bool IsDone() const override { return done; }
};

tasks::Task<int> AwaitOperation(const Flag* op, int* frames) {
  co_await tasks::WaitFor(*op);
  // The counter is read after the wait, so the result names the frame that resumed the coroutine.
  co_return *frames;
}

TEST(Scheduler, OperationResumesInTheFirstFrameThatFindsItDone) {
  Flag op;
  int frames = 0;
  tasks::Task<int> t = AwaitOperation(&op, &frames);
  // The loop leaves frames at 4, which is the number of the frame run after done is set.
  for (frames = 1; frames <= 3; ++frames) tasks::RunFrame(0.1f);
  EXPECT_FALSE(t.IsCompleted());
  op.done = true;
  tasks::RunFrame(0.1f);
  EXPECT_EQ(t.Result(), 4);
  // An operation already done does not wait at all.
  tasks::Task<int> at = AwaitOperation(&op, &frames);
  EXPECT_TRUE(at.IsCompleted());
}

tasks::Task<> Wait(tasks::WaitForSeconds w, std::vector<int>* ends, int frame) {
  co_await w;
  ends->push_back(frame);
}

TEST(Scheduler, BadTimesNeitherFreezeNorReleaseDelays) {
  std::vector<int> ends;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A wait of NaN seconds ends in the next frame. If it were compared as it is, it might not end
  // at all.
  tasks::Task<> a = Wait(tasks::WaitForSeconds{nan}, &ends, 1);
  tasks::Task<> b = Wait(tasks::WaitForSeconds{0.5f}, &ends, 2);
  tasks::RunFrame(nan);  // counts as 0
  EXPECT_EQ(ends, std::vector<int>{1});
  // The infinite scaled step must not release the 0.5 second wait, and the 0.5 of real time does
  // not count towards it. The ordinary step of 0.5 that follows does.
  tasks::RunFrame(std::numeric_limits<float>::infinity(), 0.5f);
  EXPECT_EQ(ends, std::vector<int>{1});
  tasks::RunFrame(0.5f);
  EXPECT_EQ(ends, (std::vector<int>{1, 2}));
}

tasks::Task<> Twice(const tasks::WaitForSecondsRealtime* shared, int* count) {
  co_await *shared;
  ++*count;
  co_await *shared;
  ++*count;
}

TEST(Scheduler, OneWaitObjectServesManyWaits) {
  // The object is const and shared, so each wait has to keep its own progress. Both tasks finish
  // one wait per frame, giving 2 and then 4.
  const tasks::WaitForSecondsRealtime shared{0.25f};
  int count = 0;
  tasks::Task<> a = Twice(&shared, &count);
  tasks::Task<> b = Twice(&shared, &count);
  tasks::RunFrame(0, 0.25f);
  EXPECT_EQ(count, 2);
  tasks::RunFrame(0, 0.25f);
  EXPECT_EQ(count, 4);
}

}  // namespace
