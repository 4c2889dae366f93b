/*
 * Steps host frames by hand to check how the package manager drives custom operations, then checks
 * its registry of packages by name. Counting tallies its own callbacks, so a test can run a known
 * number of frames and compare. A coroutine held by a TaskOwner waits on the same operation, which
 * shows what a waiter sees when it resumes.
 */
#include <gtest/gtest.h>

#include "platform/host/FrameLoop.h"
#include "platform/packages/PackageManager.h"
#include "platform/tasks/TaskOwner.h"
#include "support/ScopedHost.h"

namespace {

using packages::OperationStatus;

class Counting final : public packages::CustomOperation {
 public:
  explicit Counting(int finishAfter) : finishAfter_(finishAfter) {}
  int starts = 0, updates = 0, aborts = 0;

 protected:
  void OnStart() override { ++starts; }
  void OnUpdate(float) override {
    // The equality test ends the operation at exactly the given update. A further update would
    // still raise the count, so the tests can detect one.
    if (++updates == finishAfter_) SetFinished(true);
  }
  void OnAbort() override { ++aborts; }

 private:
  int finishAfter_;
};

tasks::Task<> AwaitOperation(std::shared_ptr<Counting> op, int* resumed) {
  co_await tasks::WaitFor(*op);
  *resumed = op->updates;
}

TEST(PackageManagerTest, CustomOperationsStartOnceAndUpdateEachFrameUntilTheyEnd) {
  testsupport::ScopedHost host;
  auto op = std::make_shared<Counting>(3);
  packages::Manager::StartOperation(op);
  // Starting the same operation again is ignored: starts stays at 1 and it is not updated twice a
  // frame.
  packages::Manager::StartOperation(op);
  EXPECT_EQ(op->starts, 1);
  EXPECT_EQ(op->Status(), OperationStatus::Processing);
  // The value -1 tells a waiter that did not resume from one that resumed before the first update.
  int resumed = -1;
  tasks::TaskOwner owner;
  owner.Start(AwaitOperation(op, &resumed));
  // Six frames are twice what the operation needs. If it were still driven after finishing,
  // updates would go past 3.
  host::StepFrames(6, 1.0f / 60.0f);
  EXPECT_EQ(op->updates, 3);
  EXPECT_EQ(op->Status(), OperationStatus::Succeeded);
  EXPECT_EQ(resumed, 3);

  auto aborted = std::make_shared<Counting>(100);
  packages::Manager::StartOperation(aborted);
  host::Step(1.0f / 60.0f);
  aborted->Abort();
  // The second abort must not call OnAbort again, and the two frames that follow must not add to
  // the single update made before it.
  aborted->Abort();
  host::StepFrames(2, 1.0f / 60.0f);
  EXPECT_EQ(aborted->aborts, 1);
  EXPECT_EQ(aborted->updates, 1);
  EXPECT_EQ(aborted->Status(), OperationStatus::Failed);
  EXPECT_EQ(aborted->Error(), "aborted");
}

TEST(PackageManagerTest, PackagesAreHeldByName) {
  testsupport::ScopedHost host;
  EXPECT_FALSE(packages::Manager::IsInitialized());
  packages::Manager::Initialize();
  EXPECT_TRUE(packages::Manager::IsInitialized());
  EXPECT_EQ(packages::Manager::GetPackage("DefaultPackage"), nullptr);
  auto made = packages::Manager::CreatePackage("DefaultPackage");
  EXPECT_EQ(packages::Manager::CreatePackage("DefaultPackage"), made);
  EXPECT_TRUE(packages::Manager::RemovePackage("DefaultPackage"));
  EXPECT_FALSE(packages::Manager::RemovePackage("DefaultPackage"));
  EXPECT_EQ(packages::Manager::GetPackage("DefaultPackage"), nullptr);
  EXPECT_EQ(made->PackageName(), "DefaultPackage");
  // The first package is still held through made, so the new one cannot reuse its address and the
  // comparison is sound.
  EXPECT_NE(packages::Manager::CreatePackage("DefaultPackage"), made);
}

}  // namespace
