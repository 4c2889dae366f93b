#pragma once

// Debug and test switches read by the game modules. Created on first use; creating it selects the
// production server environment ("awsgold"), whatever the options had selected. Main thread only.
class LocalConfig {
 public:
  static LocalConfig& Instance();

  bool OnlyPublishedLevel = true;
  bool DontDownloadDLC = false;
  bool QuickNewPlayerAnalytics = false;
  bool NoEndless = false;
  bool EndlessLoad10Lv = false;
  bool ShowLoginBtn = false;
  bool UserRemoteUpdateOrDLCLogic = false;
  bool NoTutorial = false;

  // Drops the instance, so the next use creates it again; for tests.
  static void ResetForTests();

  LocalConfig(const LocalConfig&) = delete;
  LocalConfig& operator=(const LocalConfig&) = delete;

 private:
  LocalConfig();
};
