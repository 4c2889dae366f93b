/*
 * Checks the passes that call lifecycle methods on a container's aspects in insertion order,
 * skipping aspects without the matching interface. Parts write to one shared log, so its contents
 * show both order and how far a pass came. The asynchronous pass starts an aspect only after the
 * previous one's task has ended, and it is driven by running frames by hand.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Common/AspectContainer/Aspect.h"
#include "Common/AspectContainer/Container.h"
#include "Common/Structures/ContainerExtensions.h"
#include "Common/Structures/Lifecycle.h"
#include "platform/tasks/Scheduler.h"

using namespace marlo::common::structures;
using marlo::container::Aspect;
using marlo::container::Container;

namespace {

// Shared by the parts of all tests here, so the fixture clears it before each one.
std::vector<std::string> g_log;

class Part : public Aspect, public IStart, public IPreLoad, public IDestroy {
 public:
  std::string name;
  bool failStart = false;
  void Start() override {
    g_log.push_back(name + ".Start");
    if (failStart) throw std::runtime_error("start failed");
  }
  void PreLoad() override { g_log.push_back(name + ".PreLoad"); }
  void Destroy() override { g_log.push_back(name + ".Destroy"); }
};

class Plain : public Aspect {};

// With frames = 0 the loop never suspends, and the task is complete when it returns. The name is
// taken by value so that the coroutine keeps its own copy across frames.
tasks::Task<> LogAfterFrames(std::string name, int frames) {
  for (int i = 0; i < frames; ++i) co_await tasks::NextFrame();
  g_log.push_back(name + ".done");
}

// Waits a frame before throwing, so the error arrives through the awaited task after the pass has
// already suspended.
tasks::Task<> FailLater() {
  co_await tasks::NextFrame();
  throw std::runtime_error("async start failed");
}

class AsyncPart : public Aspect, public IAsyncStart {
 public:
  std::string name;
  int frames = 0;
  bool fail = false;
  // Logs at the call itself, which lets a test tell an aspect that was started from one that
  // finished.
  tasks::Task<> AsyncStart() override {
    g_log.push_back(name + ".AsyncStart");
    if (fail) return FailLater();
    return LogAfterFrames(name, frames);
  }
};

template <class T>
T* Add(Container& c, const std::string& name) {
  T* part = c.AddAspect<T>(name);
  part->name = name;
  return part;
}

class ContainerPasses : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
};

}  // namespace

TEST_F(ContainerPasses, RunInInsertionOrder) {
  Container c;
  Add<Part>(c, "b");
  c.AddAspect<Plain>();
  Add<Part>(c, "a");
  Start(c);
  PreLoad(c);
  Destroy(c);
  EXPECT_EQ(g_log, (std::vector<std::string>{"b.Start", "a.Start", "b.PreLoad", "a.PreLoad", "b.Destroy",
                                             "a.Destroy"}));
}

TEST_F(ContainerPasses, FirstErrorEndsThePass) {
  Container c;
  Add<Part>(c, "a")->failStart = true;
  Add<Part>(c, "b");
  // The exception leaves the pass directly, so "b" is not started.
  EXPECT_THROW(Start(c), std::runtime_error);
  EXPECT_EQ(g_log, std::vector<std::string>{"a.Start"});
}

TEST_F(ContainerPasses, AsyncStartAwaitsEachBeforeTheNext) {
  Container c;
  Add<AsyncPart>(c, "a")->frames = 2;
  c.AddAspect<Plain>();
  Add<AsyncPart>(c, "b")->frames = 0;  // completes at once, taken without waiting a frame
  Add<AsyncPart>(c, "c")->frames = 1;
  tasks::Task<> all = AsyncStart(c);
  // The pass runs up to its first real wait before returning, so "a" is already started.
  EXPECT_EQ(g_log, std::vector<std::string>{"a.AsyncStart"});
  tasks::RunFrame(0.016f);
  EXPECT_EQ(g_log.size(), 1u);
  tasks::RunFrame(0.016f);
  // The second frame completes "a", and the same frame runs "b" to its end and starts "c", which
  // then waits for one more.
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"a.AsyncStart", "a.done", "b.AsyncStart", "b.done", "c.AsyncStart"}));
  EXPECT_FALSE(all.IsCompleted());
  tasks::RunFrame(0.016f);
  EXPECT_EQ(g_log.back(), "c.done");
  EXPECT_TRUE(all.IsCompleted());
  EXPECT_FALSE(all.IsFaulted());
}

TEST_F(ContainerPasses, AsyncStartReportsTheFirstErrorThroughItsTask) {
  Container c;
  Add<AsyncPart>(c, "a")->fail = true;
  Add<AsyncPart>(c, "b");
  tasks::Task<> all = AsyncStart(c);
  tasks::RunFrame(0.016f);
  ASSERT_TRUE(all.IsFaulted());
  // Result rethrows the stored error; the call to AsyncStart itself did not throw.
  EXPECT_THROW(all.Result(), std::runtime_error);
  EXPECT_EQ(g_log, std::vector<std::string>{"a.AsyncStart"});
}
