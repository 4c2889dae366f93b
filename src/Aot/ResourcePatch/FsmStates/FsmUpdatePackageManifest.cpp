/*
 * Fetches the manifest of the version under "PackageVersion" and, when that fails, goes round
 * again for as long as UseRecordedVersion agrees. Success takes a downloadable-content package
 * straight to FsmUpdaterDone, without a download step, and other packages to
 * FsmCreatePackageDownloader. When no version is left to try, FsmVersionUpdateError takes over.
 */
#include "Aot/ResourcePatch/FsmStates/FsmUpdatePackageManifest.h"

#include "Aot/Msg/AotMsg.h"
#include "Aot/ResourcePatch/FsmStates/FsmCreatePackageDownloader.h"
#include "Aot/ResourcePatch/FsmStates/FsmUpdaterDone.h"
#include "Aot/ResourcePatch/FsmStates/FsmVersionUpdateError.h"
#include "Aot/ResourcePatch/PatchOperation.h"
#include "platform/host/HostLog.h"

namespace velmora::game::aot {

void FsmUpdatePackageManifest::Enter() {
  patch::PostStateChange(*this);
  patch::Owner(*this).StartRoutine(Run(this));
}

tasks::Task<> FsmUpdatePackageManifest::Run(FsmUpdatePackageManifest* self) {
  auto* machine = self->StateMachine();
  const bool isDLCPack = machine->GetBlackboardValue<bool>("IsDLCPack");
  while (true) {
    // Read anew in each round, because the fallback at the end of the loop can change which
    // version is wanted.
    const auto version = machine->GetBlackboardValue<std::string>("PackageVersion");
    std::shared_ptr<packages::Package> package = patch::Package(*self);
    // This text stands when there is no package; a failed update replaces it, and both cases then
    // share the reporting and fallback below.
    std::string error = "package not found";
    if (package) {
      std::shared_ptr<packages::Operation> update = package->UpdatePackageManifest(version, 60);
      co_await tasks::WaitFor(*update);
      if (patch::Ended(*self)) co_return;
      if (update->Status() == packages::OperationStatus::Succeeded) {
        if (isDLCPack) {
          self->ChangeState<FsmUpdaterDone>();
        } else {
          self->ChangeState<FsmCreatePackageDownloader>();
        }
        co_return;
      }
      error = update->Error();
    }
    host::LogWarning(error);
    AotMsg::PostNotification(PatchMsgDefine::MANIFEST_UPDATE_FAILED, error);
    host::Log("update package manifest failed: " + error);
    // A version that cannot be had leaves the installed one in use: its manifest is fetched next.
    if (!patch::Owner(*self).UseRecordedVersion(version)) break;
  }
  self->ChangeState<FsmVersionUpdateError>();
}

}  // namespace velmora::game::aot
