/*
 * Creates the package, initialises it with the parameters its play mode calls for and waits for
 * the result. Enter starts Run as a routine of the patch's owner; Run takes its input from the
 * blackboard, so "serverUrl", "PlayMode", "PackageName" and "IsDLCPack" must be set before this
 * state is entered. Success leads to FsmUpdatePackageVersion. A failure or an unknown mode leads
 * to FsmVersionUpdateError, which removes the package and, unless it is downloadable content, sets
 * it up again offline.
 */
#include "Aot/ResourcePatch/FsmStates/FsmInitializePackage.h"

#include <optional>
#include <string>

#include "Aot/ResourcePatch/FsmStates/FsmUpdatePackageVersion.h"
#include "Aot/ResourcePatch/FsmStates/FsmVersionUpdateError.h"
#include "Aot/ResourcePatch/PatchOperation.h"
#include "platform/host/HostLog.h"
#include "platform/http/HttpClient.h"
#include "platform/packages/PackageManager.h"

namespace velmora::game::aot {

void FsmInitializePackage::Enter() {
  patch::PostStateChange(*this);
  patch::Owner(*this).StartRoutine(Run(this));
}

tasks::Task<> FsmInitializePackage::Run(FsmInitializePackage* self) {
  auto* machine = self->StateMachine();
  const auto serverUrl = machine->GetBlackboardValue<std::optional<std::string>>("serverUrl");
  const auto playMode = machine->GetBlackboardValue<packages::PlayMode>("PlayMode");
  const auto packageName = machine->GetBlackboardValue<std::string>("PackageName");
  const bool isDLCPack = machine->GetBlackboardValue<bool>("IsDLCPack");
  const std::string url = serverUrl.value_or(std::string());
  // The address may carry credentials or a query; the log gets neither.
  host::Log("serverUrl: " + (url.empty() ? std::string("(none)") : http::LoggableAddress(url)) +
            ", playMode: " + packages::PlayModeName(playMode));

  std::shared_ptr<packages::Package> package = packages::Manager::CreatePackage(packageName);
  // A mode without a case in the switch leaves this empty, and the check after the switch relies
  // on that.
  std::optional<packages::InitializeParameters> parameters;
  switch (playMode) {
    case packages::PlayMode::EditorSimulation:
      parameters = packages::InitializeParameters::EditorSimulation(
          packages::Manager::SimulatedBuildFolder(packageName));
      break;
    case packages::PlayMode::Offline:
      parameters = packages::InitializeParameters::Offline();
      break;
    case packages::PlayMode::Host: {
      // A downloadable-content package is set up with the cache file system alone; other packages
      // also get the built-in one.
      std::optional<packages::BuiltinFileSystem> builtin;
      if (!isDLCPack) builtin = packages::BuiltinFileSystem{/*copyBuiltinManifest=*/true};
      // The one address fills both places of the pair, and it is an empty text when no "serverUrl"
      // was given.
      parameters = packages::InitializeParameters::Host(packages::CacheFileSystem{{url, url}}, builtin);
      break;
    }
    case packages::PlayMode::Web:
      parameters = packages::InitializeParameters::Web();
      break;
  }
  if (!parameters) {
    // An unknown mode sets nothing up; it is handled as a failed initialisation.
    host::LogWarning("unknown play mode " + std::to_string(static_cast<int32_t>(playMode)));
    self->ChangeState<FsmVersionUpdateError>();
    co_return;
  }
  std::shared_ptr<packages::Operation> init = package->Initialize(*parameters);
  co_await tasks::WaitFor(*init);
  // The patch can end during the wait, and then this routine must not move the machine on.
  if (patch::Ended(*self)) co_return;
  if (init->Status() == packages::OperationStatus::Succeeded) {
    self->ChangeState<FsmUpdatePackageVersion>();
  } else {
    host::LogWarning(init->Error());
    self->ChangeState<FsmVersionUpdateError>();
  }
}

}  // namespace velmora::game::aot
