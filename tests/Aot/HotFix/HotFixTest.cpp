/*
 * Drives HotFix::Start() frame by frame to its end and checks whether the default package was
 * patched. The fixture writes options that point at its own peers, installs a built-in package and
 * publishes a newer one. A run either moves to the newer version or leaves the version file
 * unrequested.
 */
#include <gtest/gtest.h>

#include <string>

#include "Aot/BootServices.h"
#include "Aot/BootState.h"
#include "Aot/HotFix/HotFix.h"
#include "Aot/Internal/GameOptionsSetting.h"
#include "platform/http/HttpClient.h"
#include "platform/packages/PackageManager.h"
#include "support/LogCapture.h"

namespace {

using velmora::game::aot::HotFix;

// A device with version 1 built in, and version 2 on the resource server.
class HotFixTest : public testing::Test {
 protected:
  HotFixTest() {
    state_.writeOptions(peers_.options());
    testsupport::UsePackageSettings();
    testsupport::InstallBuiltin(testsupport::TestPackage("DefaultPackage", "1.0.0.1", {{"a.txt", "one"}}));
    peers_.resources().publish(testsupport::TestPackage("DefaultPackage", "1.0.0.2", {{"a.txt", "two"}}));
  }
  // Ends open requests while peers_ still exists, since members are destroyed after this body.
  ~HotFixTest() override { http::AbortAll(); }

  void run() {
    tasks::Task<> task = HotFix::Start();
    ASSERT_TRUE(testsupport::StepHostUntil([&] { return task.IsCompleted(); }));
    EXPECT_FALSE(task.IsFaulted());
  }
  // Gives an empty string when there is no such package.
  std::string version() const {
    auto package = packages::Manager::GetPackage("DefaultPackage");
    return package ? package->GetPackageVersion() : "";
  }

  aottest::BootState state_;
  aottest::BootServices peers_;
};

TEST_F(HotFixTest, PatchesTheDefaultPackageFromTheAddressTheCheckGave) {
  run();
  EXPECT_TRUE(packages::Manager::IsInitialized());
  EXPECT_EQ(version(), "1.0.0.2");
  EXPECT_GT(peers_.resources().requests("DefaultPackage.version"), 0);
}

TEST_F(HotFixTest, AForcedUpdateOrARunningPackageManagerMeansNoPatch) {
  testsupport::LogCapture log;
  peers_.checkAnswers(true);
  run();
  EXPECT_FALSE(packages::Manager::IsInitialized());
  EXPECT_TRUE(log.contains("A forced update is required"));

  // The check no longer forces an update, so only the manager initialized here can hold the patch
  // back. The forced case has to come first, because it expects an uninitialized manager.
  peers_.checkAnswers(false);
  packages::Manager::Initialize();
  run();
  EXPECT_EQ(packages::Manager::GetPackage("DefaultPackage"), nullptr);
  // Covers both runs, as the count is not reset between them.
  EXPECT_EQ(peers_.resources().requests("DefaultPackage.version"), 0);
}

}  // namespace
