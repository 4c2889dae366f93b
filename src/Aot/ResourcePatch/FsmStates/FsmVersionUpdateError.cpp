/*
 * Falls back to the built-in resources: it destroys and removes the package, creates it again in
 * Offline mode and returns to FsmUpdatePackageVersion. A downloadable-content package has no such
 * fallback; it is removed and the patch finishes without it.
 */
#include "Aot/ResourcePatch/FsmStates/FsmVersionUpdateError.h"

#include "Aot/ResourcePatch/FsmStates/FsmUpdatePackageVersion.h"
#include "Aot/ResourcePatch/PatchOperation.h"
#include "platform/packages/PackageManager.h"

namespace velmora::game::aot {

void FsmVersionUpdateError::Enter() {
  patch::PostStateChange(*this);
  PatchOperation& owner = patch::Owner(*this);
  const bool isDLCPack = StateMachine()->GetBlackboardValue<bool>("IsDLCPack");
  // Cycling between the built-in resources and the version step would never end when they fail too.
  if (!isDLCPack && !owner.TakeOfflineFallback()) {
    owner.FinishInitializeFailed("the built-in resources of package " + owner.PackageName() + " failed");
    return;
  }
  owner.StartRoutine(Run(this));
}

tasks::Task<> FsmVersionUpdateError::Run(FsmVersionUpdateError* self) {
  auto* machine = self->StateMachine();
  PatchOperation& owner = patch::Owner(*self);
  const auto packageName = machine->GetBlackboardValue<std::string>("PackageName");
  const bool isDLCPack = machine->GetBlackboardValue<bool>("IsDLCPack");
  if (std::shared_ptr<packages::Package> package = packages::Manager::GetPackage(packageName)) {
    std::shared_ptr<packages::Operation> destroy = package->DestroyAsync();
    co_await tasks::WaitFor(*destroy);
    if (patch::Ended(*self)) co_return;
  }
  // Comes after the wait, so the package is not dropped from the manager while its destruction is
  // still running.
  packages::Manager::RemovePackage(packageName);
  if (isDLCPack) {
    owner.SetFinish();
    co_return;
  }
  std::shared_ptr<packages::Package> package = packages::Manager::CreatePackage(packageName);
  // Must be set before the version step runs again: in Offline mode that step takes the version it
  // is given without comparing it, and FsmUpdaterDone later records it as local.
  machine->SetBlackboardValue("PlayMode", packages::PlayMode::Offline);
  std::shared_ptr<packages::Operation> init = package->Initialize(packages::InitializeParameters::Offline());
  co_await tasks::WaitFor(*init);
  if (patch::Ended(*self)) co_return;
  self->ChangeState<FsmUpdatePackageVersion>();
}

}  // namespace velmora::game::aot
