#include "Aot/ResourcePatch/PatchOperation.h"

#include "Aot/Msg/AotMsg.h"
#include "Aot/ResourcePatch/FsmStates/FsmClearPackageCache.h"
#include "Aot/ResourcePatch/FsmStates/FsmCreatePackageDownloader.h"
#include "Aot/ResourcePatch/FsmStates/FsmDownloadPackageFiles.h"
#include "Aot/ResourcePatch/FsmStates/FsmDownloadPackageOver.h"
#include "Aot/ResourcePatch/FsmStates/FsmInitializePackage.h"
#include "Aot/ResourcePatch/FsmStates/FsmUpdatePackageManifest.h"
#include "Aot/ResourcePatch/FsmStates/FsmUpdatePackageVersion.h"
#include "Aot/ResourcePatch/FsmStates/FsmUpdaterDone.h"
#include "Aot/ResourcePatch/FsmStates/FsmVersionUpdateError.h"
#include "platform/host/HostLog.h"
#include "platform/host/Preferences.h"
#include "platform/packages/Downloader.h"
#include "platform/packages/PackageManager.h"

namespace velmora::game::aot {

using marlo::container::BaseState;
using marlo::container::StateMachine;

PatchOperation::PatchOperation(std::string packageName, packages::PlayMode playMode,
                               std::optional<std::string> serverUrl, bool isDLCPack)
    : m_packageName(std::move(packageName)) {
  m_packageKey = m_packageName == PackageNames::Default ? std::string() : m_packageName + "_";
  AotMsg::AddObserver(PatchMsgDefine::TRY_INITIALIZE, Handler<>(this, &PatchOperation::OnTryInitialize));
  AotMsg::AddObserver(PatchMsgDefine::BEGIN_DOWNLOAD, Handler<>(this, &PatchOperation::OnBeginDownload));
  AotMsg::AddObserver(PatchMsgDefine::UPDATE_PACKAGE_VERSION,
                      Handler<>(this, &PatchOperation::OnUpdatePackageVersion));
  AotMsg::AddObserver(PatchMsgDefine::UPDATE_PACKAGE_MANIFEST,
                      Handler<>(this, &PatchOperation::OnUpdatePackageManifest));
  AotMsg::AddObserver(PatchMsgDefine::DOWNLOAD, Handler<>(this, &PatchOperation::OnDownload));
  m_observing = true;
  m_machine.AddAspect<FsmInitializePackage>();
  m_machine.AddAspect<FsmUpdatePackageVersion>();
  m_machine.AddAspect<FsmVersionUpdateError>();
  m_machine.AddAspect<FsmUpdatePackageManifest>();
  m_machine.AddAspect<FsmCreatePackageDownloader>();
  m_machine.AddAspect<FsmDownloadPackageFiles>();
  m_machine.AddAspect<FsmDownloadPackageOver>();
  m_machine.AddAspect<FsmClearPackageCache>();
  m_machine.AddAspect<FsmUpdaterDone>();
  m_machine.SetBlackboardValue("serverUrl", std::move(serverUrl));
  m_machine.SetBlackboardValue("Owner", this);
  m_machine.SetBlackboardValue("PackageName", m_packageName);
  m_machine.SetBlackboardValue("PlayMode", playMode);
  m_machine.SetBlackboardValue("IsDLCPack", isDLCPack);
}

PatchOperation::~PatchOperation() {
  StopObserving();
  // A download still running would otherwise go on filling the cache for nobody.
  if (patch::Has(m_machine, "Downloader")) {
    auto downloader = m_machine.GetBlackboardValue<std::shared_ptr<packages::Downloader>>("Downloader");
    if (downloader && !downloader->IsDone()) downloader->Cancel();
  }
}

void PatchOperation::StopObserving() {
  if (!m_observing) return;
  m_observing = false;
  AotMsg::RemoveObserver(PatchMsgDefine::TRY_INITIALIZE, Handler<>(this, &PatchOperation::OnTryInitialize));
  AotMsg::RemoveObserver(PatchMsgDefine::BEGIN_DOWNLOAD, Handler<>(this, &PatchOperation::OnBeginDownload));
  AotMsg::RemoveObserver(PatchMsgDefine::UPDATE_PACKAGE_VERSION,
                         Handler<>(this, &PatchOperation::OnUpdatePackageVersion));
  AotMsg::RemoveObserver(PatchMsgDefine::UPDATE_PACKAGE_MANIFEST,
                         Handler<>(this, &PatchOperation::OnUpdatePackageManifest));
  AotMsg::RemoveObserver(PatchMsgDefine::DOWNLOAD, Handler<>(this, &PatchOperation::OnDownload));
}

void PatchOperation::OnStart() {
  m_steps = Update;
  m_machine.ChangeState<FsmInitializePackage>();
}

void PatchOperation::OnUpdate(float deltaTime) {
  if (m_steps == Update) m_machine.Update(deltaTime);
}

void PatchOperation::SetFinish() {
  m_steps = Done;
  StopObserving();
  SetFinished(true);
  host::Log("Package " + m_packageName + " patch done !");
}

void PatchOperation::FinishInitializeFailed(std::string error) {
  m_steps = Done;
  StopObserving();
  host::LogError("Package " + m_packageName + " cannot be initialised from the built-in resources: " + error);
  AotMsg::PostNotification(PatchMsgDefine::INITIALIZE_FAILED);
  SetFinished(false, std::move(error));
}

std::string PatchOperation::GetLastResVersion() const {
  return host::Preferences::GetString(m_packageKey + PatchConfigKeys::LAST_RES_VERSION, "");
}

bool PatchOperation::IsLastResLocal() const {
  return host::Preferences::GetInt(m_packageKey + PatchConfigKeys::IS_LAST_RES_LOCAL, 1) == 1;
}

void PatchOperation::SetLastResVersion(const std::string& version, bool isLocal) {
  host::Preferences::SetString(m_packageKey + PatchConfigKeys::LAST_RES_VERSION, version);
  host::Preferences::SetInt(m_packageKey + PatchConfigKeys::IS_LAST_RES_LOCAL, isLocal ? 1 : 0);
  host::Preferences::Save();
}

void PatchOperation::StartRoutine(tasks::Task<> routine) { m_routines.Start(std::move(routine)); }

bool PatchOperation::TakeDownloadRetry() {
  if (m_downloadRetries >= kAutomaticDownloadRetries) return false;
  ++m_downloadRetries;
  return true;
}

bool PatchOperation::TakeOfflineFallback() { return m_offlineFallbacks++ == 0; }

void PatchOperation::OnTryInitialize() {
  // A fresh attempt from the top gets the fall-back and the retries again.
  m_offlineFallbacks = 0;
  m_downloadRetries = 0;
  m_machine.ChangeState<FsmInitializePackage>();
}

void PatchOperation::OnBeginDownload() {
  if (!patch::Has(m_machine, "Downloader")) {
    host::LogWarning("Patch.BeginDownload ignored: package " + m_packageName + " has no downloader yet");
    return;
  }
  m_machine.ChangeState<FsmDownloadPackageFiles>();
}

void PatchOperation::OnUpdatePackageVersion() { m_machine.ChangeState<FsmUpdatePackageVersion>(); }

void PatchOperation::OnUpdatePackageManifest() {
  if (!patch::Has(m_machine, "PackageVersion")) {
    host::LogWarning("Patch.UpdatePackageManifest ignored: package " + m_packageName + " has no version yet");
    return;
  }
  m_machine.ChangeState<FsmUpdatePackageManifest>();
}

void PatchOperation::OnDownload() { m_machine.ChangeState<FsmCreatePackageDownloader>(); }

namespace patch {

PatchOperation& Owner(BaseState& state) {
  return *state.StateMachine()->GetBlackboardValue<PatchOperation*>("Owner");
}

std::shared_ptr<packages::Package> Package(BaseState& state) {
  return packages::Manager::GetPackage(state.StateMachine()->GetBlackboardValue<std::string>("PackageName"));
}

bool Has(const StateMachine<>& machine, const std::string& key) {
  // Only a missing key reads as std::out_of_range; any other refusal means a value is there.
  try {
    (void)machine.GetBlackboardValue<std::any>(key);
    return true;
  } catch (const std::out_of_range&) {
    return false;
  } catch (...) {
    return true;
  }
}

bool Ended(BaseState& state) { return Owner(state).Steps() == PatchOperation::Done; }

void PostStateChange(const BaseState& state) {
  AotMsg::PostNotification(PatchMsgDefine::STATE_CHANGE, marlo::container::SimpleTypeName(typeid(state)));
}

}  // namespace patch

}  // namespace velmora::game::aot
