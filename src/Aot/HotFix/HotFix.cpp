/*
 * Chains the update check to the resource patch in a single task; a forced update, or a package
 * manager that is already initialized, ends it before a patch starts.
 */
#include "Aot/HotFix/HotFix.h"

#include <memory>

#include "Aot/HotFix/HotFixChecker.h"
#include "Aot/ResourcePatch/PatchDefines.h"
#include "Aot/ResourcePatch/PatchOperation.h"
#include "platform/host/HostLog.h"
#include "platform/packages/PackageManager.h"

namespace velmora::game::aot {

tasks::Task<> HotFix::Start() {
  HotFixChecker checker;
  tasks::Task<> check = checker.Check();
  co_await check;
  if (checker.NeedForceUpdate) {
    host::Log("A forced update is required: the resource patch is skipped.");
    co_return;
  }
  const std::optional<std::string> url = checker.HotFixUrl;
  if (packages::Manager::IsInitialized()) co_return;
  packages::Manager::Initialize();
  // The local pointer keeps the operation alive across the wait, which is handed the object and
  // not the pointer.
  auto patch = std::make_shared<PatchOperation>(PackageNames::Default, packages::PlayMode::Host, url, false);
  packages::Manager::StartOperation(patch);
  co_await tasks::WaitFor(*patch);
}

}  // namespace velmora::game::aot
