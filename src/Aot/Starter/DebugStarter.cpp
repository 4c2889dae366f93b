#include "Aot/Starter/DebugStarter.h"

#include <filesystem>
#include <system_error>

#include "Aot/Starter/LocalConfig.h"
#include "Common/Utils/LogUtil.h"
#include "platform/host/HostApplication.h"
#include "platform/host/Preferences.h"
#include "platform/host/Scenes.h"

namespace {

bool On(const DebugToggle* toggle) { return toggle != nullptr && toggle->isOn; }

}  // namespace

void DebugStarter::Awake() {
  // The controls may outlive the component (the boot scene replaces this one): a press after that does
  // nothing.
  const host::Ref<DebugStarter> self(this);
  if (enterBtn != nullptr)
    enterBtn->AddListener([self] {
      if (self) self->OnClickEnter();
    });
  if (uninstallDLCBtn != nullptr)
    uninstallDLCBtn->AddListener([self] {
      if (self) self->OnClickUninstallDLC();
    });
  if (urlDropDown != nullptr) {
    urlDropDown->AddListener([](int32_t) {});
    urlDropDown->setValue(host::Preferences::GetInt(kUrlTypeKey, 0));
  }
  if (onlyPublishedLevelCfg != nullptr) onlyPublishedLevelCfg->isOn = true;
}

void DebugStarter::OnClickEnter() {
  // The first use of LocalConfig also selects the production environment.
  LocalConfig& config = LocalConfig::Instance();
  config.UserRemoteUpdateOrDLCLogic = false;
  host::Preferences::SetInt(kUrlTypeKey, urlDropDown != nullptr ? urlDropDown->value() : 0);
  config.OnlyPublishedLevel = On(onlyPublishedLevelCfg);
  config.DontDownloadDLC = On(noDlcDownload);
  config.QuickNewPlayerAnalytics = On(quickPlayerAnalytics);
  config.NoEndless = On(noEndless);
  config.EndlessLoad10Lv = On(endlessLevel);
  config.ShowLoginBtn = On(showLoginBtn);
  host::Scenes::Load("HotFix", host::LoadSceneMode::Single);
}

void DebugStarter::OnClickUninstallDLC() {
  const std::filesystem::path base(host::Application::PersistentDataPath());
  // A relative or empty base would aim the deletion at wherever the process happens to run.
  if (base.empty() || !base.is_absolute()) {
    LogUtil::Error(
        "DebugStarter: the downloaded content is not deleted: the persistent data path is not absolute");
    return;
  }
  const std::filesystem::path dlc = base / "dlc";
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(dlc, ec))) std::filesystem::remove_all(dlc, ec);
}
