/*
 * Drives the debug start screen through its controls and checks what reaches the preferences,
 * LocalConfig, the selected server, the scenes and the disk. Each test builds a BootState first,
 * then a Screen, then wakes it, because the starter needs its control references before it becomes
 * active. Presses act at once on settings and files, while the scene change shows only after a
 * frame step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Aot/BootState.h"
#include "Aot/Starter/DebugStarter.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/HostApplication.h"
#include "platform/host/Preferences.h"
#include "platform/host/Scenes.h"
#include "support/LogCapture.h"

namespace {

// The debug start screen with its controls.
struct Screen {
  // The controls belong to this struct and not to the scene, so they stay valid after the scene
  // that held the starter is replaced.
  DebugDropdown urlDropDown;
  DebugInputField urlInput;
  DebugButton enterBtn, uninstallDLCBtn;
  DebugToggle onlyPublishedLevelCfg, noDlcDownload, quickPlayerAnalytics, noEndless, endlessLevel,
      showLoginBtn;
  host::SceneObject* object = host::SceneObject::Create("DebugStart");
  DebugStarter* starter = nullptr;

  // The component waits on an inactive object until its references are set.
  Screen() {
    object->SetActive(false);
    starter = object->AddComponent<DebugStarter>();
    // Four entries make 0 to 3 the valid stored indexes, and index 2 is "awsgold".
    urlDropDown.options = {"local", "awstest", "awsgold", "custom"};
    starter->urlDropDown = &urlDropDown;
    starter->urlInput = &urlInput;
    starter->enterBtn = &enterBtn;
    starter->uninstallDLCBtn = &uninstallDLCBtn;
    starter->onlyPublishedLevelCfg = &onlyPublishedLevelCfg;
    starter->noDlcDownload = &noDlcDownload;
    starter->quickPlayerAnalytics = &quickPlayerAnalytics;
    starter->noEndless = &noEndless;
    starter->endlessLevel = &endlessLevel;
    starter->showLoginBtn = &showLoginBtn;
  }
  void wake() { object->SetActive(true); }
};

// No active scene gives an empty name, so a test fails on the comparison and not on a null
// pointer.
std::string ActiveScene() { return host::Scenes::Active() != nullptr ? host::Scenes::Active()->name() : ""; }

TEST(DebugStarter, WakingRestoresTheStoredEntryAndSwitchesPublishedLevelsOn) {
  // Pairs of stored index and shown index. Nothing stored shows 0, and values out of range go to
  // the nearest end: 9 becomes 3 and -4 becomes 0.
  const std::vector<std::pair<std::optional<int>, int>> cases = {
      {std::nullopt, 0}, {2, 2}, {3, 3}, {9, 3}, {-4, 0}};
  for (const auto& [stored, shown] : cases) {
    aottest::BootState state;
    if (stored) host::Preferences::SetInt("debugUrlType", *stored);
    Screen screen;
    screen.wake();
    EXPECT_EQ(screen.urlDropDown.value(), shown) << stored.value_or(-100);
    EXPECT_TRUE(screen.onlyPublishedLevelCfg.isOn);
  }
}

TEST(DebugStarter, EnterStoresTheEntryCopiesTheSwitchesSelectsProductionAndLoadsTheBoot) {
  aottest::BootState state;
  // Starts from another server, so that "awsgold" below proves a later step changed the selection.
  ASSERT_TRUE(GameOptionsSetting::SetServerName(std::string("local")));
  host::Scenes::Register("HotFix", [](host::Scene&) {});
  Screen screen;
  screen.wake();
  screen.urlDropDown.setValue(2);
  // Waking switched this on, so the false found in LocalConfig later must come from the control
  // and not from a default.
  screen.onlyPublishedLevelCfg.isOn = false;
  screen.noDlcDownload.isOn = true;
  screen.noEndless.isOn = true;
  screen.showLoginBtn.isOn = true;
  testsupport::LogCapture log;
  screen.enterBtn.Click();

  EXPECT_EQ(host::Preferences::GetInt("debugUrlType", -1), 2);
  EXPECT_EQ(GameOptionsSetting::ServerEnv(), "awsgold");
  const LocalConfig& config = LocalConfig::Instance();
  EXPECT_FALSE(config.OnlyPublishedLevel);
  EXPECT_TRUE(config.DontDownloadDLC);
  EXPECT_FALSE(config.QuickNewPlayerAnalytics);
  EXPECT_TRUE(config.NoEndless);
  EXPECT_FALSE(config.EndlessLoad10Lv);
  EXPECT_TRUE(config.ShowLoginBtn);
  EXPECT_FALSE(config.UserRemoteUpdateOrDLCLogic);
  EXPECT_TRUE(log.entries().empty());

  // The tutorial switch is not on the screen and survives a second press.
  LocalConfig::Instance().NoTutorial = true;
  // Set by hand to show that each press puts this flag back to false, unlike NoTutorial, which a
  // press leaves alone.
  LocalConfig::Instance().UserRemoteUpdateOrDLCLogic = true;
  screen.enterBtn.Click();
  EXPECT_TRUE(LocalConfig::Instance().NoTutorial);
  EXPECT_FALSE(LocalConfig::Instance().UserRemoteUpdateOrDLCLogic);

  // The boot scene replaces the start screen at the next frame.
  host::Ref<DebugStarter> starter(screen.starter);
  host::Step(0.02f);
  EXPECT_EQ(ActiveScene(), "HotFix");
  EXPECT_EQ(host::Scenes::Loaded().size(), 1u);
  EXPECT_FALSE(starter);

  // The controls outlive the replaced screen: a late press does nothing.
  host::Preferences::SetInt("debugUrlType", 0);
  screen.enterBtn.Click();
  screen.uninstallDLCBtn.Click();
  EXPECT_EQ(host::Preferences::GetInt("debugUrlType", -1), 0);
  EXPECT_EQ(ActiveScene(), "HotFix");
}

TEST(DebugStarter, UninstallDeletesOnlyTheDownloadedContent) {
  aottest::BootState state;
  const std::string dlc = state.host().writeFile("persistent/dlc/pack/a.bundle", "x");
  const std::string kept = state.host().writeFile("persistent/keep.txt", "y");
  Screen screen;
  screen.wake();
  testsupport::LogCapture log;
  screen.uninstallDLCBtn.Click();
  EXPECT_FALSE(std::filesystem::exists(state.host().persistentPath() + "/dlc"));
  EXPECT_TRUE(std::filesystem::exists(kept));
  screen.uninstallDLCBtn.Click();  // nothing left: nothing happens
  EXPECT_TRUE(log.entries().empty());
  // A frame is run so that a scene change wrongly requested by the uninstall button would have
  // time to show.
  host::Step(0.02f);
  EXPECT_EQ(ActiveScene(), "Untitled");
  EXPECT_EQ(host::Preferences::Count(), 0u);
}

TEST(DebugStarter, UninstallRefusesARelativeBase) {
  aottest::BootState state;
  const std::filesystem::path cwd = std::filesystem::current_path();
  // With the root as working directory, the relative base "rel" leads to a folder that really
  // exists, so its survival proves the refusal.
  std::filesystem::current_path(state.host().root());
  state.host().writeFile("rel/dlc/a.bundle", "x");
  Screen screen;
  screen.wake();
  testsupport::LogCapture log;
  for (const char* base : {"rel", ""}) {
    host::Application::SetPersistentDataPath(base);
    screen.uninstallDLCBtn.Click();
  }
  // Restored before the checks, because a failing ASSERT leaves the test at once and would keep
  // the changed directory for later tests.
  std::filesystem::current_path(cwd);
  EXPECT_TRUE(std::filesystem::exists(state.host().root() + "/rel/dlc/a.bundle"));
  // One entry for each refused base; the ASSERT also guards the index below.
  ASSERT_EQ(log.entries().size(), 2u);
  EXPECT_EQ(log.entries()[0].type, host::LogType::Error);
}

}  // namespace
