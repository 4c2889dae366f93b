/*
 * Puts the hot-update step and the game modules ahead of the managers' asynchronous start, and the
 * login scene after their synchronous start. Each preload step is awaited before the next begins,
 * because an exception in one must keep the later ones from running.
 */
#include "Aot/HotFix/HotFixBoot.h"

#include <stdexcept>

#include "Aot/DllLoader/DllLoader.h"
#include "Aot/HotFix/HotFix.h"
#include "Aot/ResourcePatch/PatchDefines.h"
#include "platform/host/SceneComponents.h"
#include "platform/packages/PackageManager.h"

namespace velmora::game::aot {

tasks::Task<> HotFixBoot::PreloadData() {
  tasks::Task<> hotFix = HotFix::Start();
  co_await hotFix;
  tasks::Task<> modules = DllLoader::Load();
  co_await modules;
  tasks::Task<> managers = Boot::PreloadData();
  co_await managers;
}

void HotFixBoot::InitializeFinished() {
  Boot::InitializeFinished();
  if (host::EventSystem* events = host::EventSystem::Current()) events->SetEnabled(false);
  // A forced update makes HotFix return before it initializes the manager; unless something else
  // did so, the package is null here and the throw ends the boot.
  std::shared_ptr<packages::Package> package =
      packages::Manager::IsInitialized() ? packages::Manager::GetPackage(PackageNames::Default) : nullptr;
  if (package == nullptr) throw std::runtime_error("resource package DefaultPackage is not available");
  // Not awaited: from here the game modules own the application.
  package->LoadSceneAsync(kLoginScene, host::LoadSceneMode::Additive, false, 0);
}

}  // namespace velmora::game::aot
