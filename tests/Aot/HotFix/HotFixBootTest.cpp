/*
 * Runs the whole boot scene against loopback servers, from the router and the update check through
 * the package download and module load to the Login scene. publish() sets what the resource server
 * offers and which module to load, and has to come before boot(), which loads the scene and steps
 * the host until a condition holds. One test follows the road to its end with and without an event
 * system, the other stops it with a forced update.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "Aot/BootServices.h"
#include "Aot/BootState.h"
#include "Aot/DllLoader/DllLoader.h"
#include "Aot/HotFix/HotFixBoot.h"
#include "platform/host/SceneComponents.h"
#include "platform/host/Scenes.h"
#include "platform/http/HttpClient.h"
#include "platform/modules/ModuleLoader.h"
#include "support/LogCapture.h"

namespace {

using velmora::game::aot::DllLoader;
using velmora::game::aot::DllLoaderSettings;
using velmora::game::aot::HotFixBoot;

std::string fileText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The boot scene's road against loopback peers, with one game module and no metadata, and a "Login"
// scene the test registers.
class HotFixBootTest : public testing::TestWithParam<bool> {
 protected:
  HotFixBootTest() {
    state_.writeOptions(peers_.options());
    testsupport::UsePackageSettings();
    testsupport::InstallBuiltin(testsupport::TestPackage("DefaultPackage", "1.0.0.1", {{"a.txt", "one"}}));
    host::Scenes::Register("Login", [this](host::Scene&) { ++loginBuilt_; });
  }
  ~HotFixBootTest() override {
    // Ends open requests while the loopback servers, which are members, still exist.
    http::AbortAll();
    DllLoader::ApplySettings(DllLoader::DefaultSettings());
  }

  void publish(const std::string& module) {
    DllLoaderSettings settings;
    settings.gameModules = {module};
    DllLoader::ApplySettings(settings);
    peers_.resources().publish(
        testsupport::TestPackage("DefaultPackage", "1.0.0.2", {{module, fileText(M3_TEST_MODULE_FIRST)}}));
  }
  // Runs the boot scene until `done` holds.
  void boot(bool withEventSystem, const std::function<bool()>& done) {
    // The builder runs when the scene is loaded, so HotFixBoot starts only at the Load call below.
    host::Scenes::Register("HotFix", [this, withEventSystem](host::Scene&) {
      if (withEventSystem)
        events_ = host::SceneObject::Create("EventSystem")->AddComponent<host::EventSystem>();
      host::SceneObject::Create("HotFixBoot")->AddComponent<HotFixBoot>();
    });
    host::Scenes::Load("HotFix");
    EXPECT_TRUE(testsupport::StepHostUntil(done));
  }

  int loginBuilt_ = 0;
  // Stays empty when the boot scene is built without an event system.
  host::Ref<host::EventSystem> events_;
  aottest::BootState state_;
  aottest::BootServices peers_;
};

TEST_P(HotFixBootTest, HandsOverToLoginAddedToTheBootSceneWithInputOff) {
  const bool withEventSystem = GetParam();
  // Each parameter needs its own name, or the second run would find the module already loaded by
  // the first.
  const std::string module = withEventSystem ? "hb1.first.dll" : "hb2.first.dll";
  publish(module);
  boot(withEventSystem, [this] { return loginBuilt_ > 0; });
  EXPECT_EQ(loginBuilt_, 1);
  EXPECT_TRUE(modules::ModuleLoader::IsLoaded(module));
  ASSERT_NE(host::Scenes::GetByName("HotFix"), nullptr);  // loaded additively
  // Holds in both variants: the event system is either switched off or was never made.
  EXPECT_EQ(host::EventSystem::Current(), nullptr);
  if (withEventSystem) {
    ASSERT_TRUE(events_);
    EXPECT_FALSE(events_->enabled());
  }
  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_EQ(GameManager::Instance()->Obj()->scene(), host::Scenes::KeptAcrossLoads());
}

INSTANTIATE_TEST_SUITE_P(EventSystem, HotFixBootTest, testing::Bool());

// As a plain TEST_F it has no parameter, so it must not call GetParam() and asks for the event
// system directly.
TEST_F(HotFixBootTest, AForcedUpdateEndsTheRoadBeforeLogin) {
  testsupport::LogCapture log;
  peers_.checkAnswers(true);
  publish("hb3.first.dll");
  // Login will not come, so the wait is for the load's error line.
  boot(true, [&] { return log.contains("resource package DefaultPackage is not available"); });
  EXPECT_EQ(loginBuilt_, 0);
  EXPECT_TRUE(log.contains("resource package DefaultPackage is not available"));
  EXPECT_FALSE(modules::ModuleLoader::IsLoaded("hb3.first.dll"));
  ASSERT_TRUE(events_);
  // Input is switched off only on the way to Login, so it is still on here.
  EXPECT_TRUE(events_->enabled());
}

}  // namespace
