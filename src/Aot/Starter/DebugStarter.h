#pragma once

#include "Aot/Starter/DebugWidgets.h"
#include "platform/host/SceneObject.h"

// The debug start screen: lets a tester set the debug switches of LocalConfig and pick a server entry
// (stored for the game modules under the preference "debugUrlType") before the boot scene "HotFix" is
// loaded in place of every open scene. The control references are set by whoever builds the screen
// (before the component wakes: add it to an inactive object) and must outlive the component.
class DebugStarter final : public host::Component {
 public:
  DebugDropdown* urlDropDown = nullptr;
  DebugInputField* urlInput = nullptr;  // not used
  DebugButton* enterBtn = nullptr;
  DebugButton* uninstallDLCBtn = nullptr;
  DebugToggle* onlyPublishedLevelCfg = nullptr;
  DebugToggle* noDlcDownload = nullptr;
  DebugToggle* quickPlayerAnalytics = nullptr;
  DebugToggle* noEndless = nullptr;
  DebugToggle* endlessLevel = nullptr;
  DebugToggle* showLoginBtn = nullptr;

  // The preference that keeps the chosen server entry.
  static constexpr const char* kUrlTypeKey = "debugUrlType";

  // Wires the buttons, restores the stored server entry and switches "only published levels" on.
  void Awake() override;

 private:
  void OnClickEnter();
  // Deletes the downloaded content ("<persistent data path>/dlc"); nothing is reported.
  void OnClickUninstallDLC();
};
