/*
 * Drives one resource package through its patch by a state machine whose states share a
 * blackboard. The constructor puts the inputs and the operation itself there, OnStart enters the
 * first state, and OnUpdate ticks the machine until the operation is Done. States reach the
 * operation through the patch helpers, draw on its counted retries and fall-backs, and end it with
 * SetFinish or FinishInitializeFailed. Until then, commands from the boot message bus can also
 * switch the state. The version records live in the preferences, so the static Record methods need
 * no running operation and decide what the next start uses.
 */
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
  m_packageKey = KeyPrefix(m_packageName);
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
    // Has only tells that the key is present, so the pointer is tested as well; a download that is
    // already done is left alone.
    if (downloader && !downloader->IsDone()) downloader->Cancel();
  }
}

void PatchOperation::StopObserving() {
  // Both ways of finishing call this and the destructor calls it again; the flag turns the later
  // call into a no-op.
  if (!m_observing) return;
  m_observing = false;
  // These pairs of message and method mirror those in the constructor; a command added there needs
  // its removal here, or the bus keeps a handler to a destroyed operation.
  AotMsg::RemoveObserver(PatchMsgDefine::TRY_INITIALIZE, Handler<>(this, &PatchOperation::OnTryInitialize));
  AotMsg::RemoveObserver(PatchMsgDefine::BEGIN_DOWNLOAD, Handler<>(this, &PatchOperation::OnBeginDownload));
  AotMsg::RemoveObserver(PatchMsgDefine::UPDATE_PACKAGE_VERSION,
                         Handler<>(this, &PatchOperation::OnUpdatePackageVersion));
  AotMsg::RemoveObserver(PatchMsgDefine::UPDATE_PACKAGE_MANIFEST,
                         Handler<>(this, &PatchOperation::OnUpdatePackageManifest));
  AotMsg::RemoveObserver(PatchMsgDefine::DOWNLOAD, Handler<>(this, &PatchOperation::OnDownload));
}

void PatchOperation::OnStart() {
  // Set before the first state is entered: in the reverse order, a state that ended the operation
  // while being entered would have its Done overwritten.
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

// Observing stops before the notification goes out, so a "Patch.TryInitialize" posted in answer to
// it no longer restarts this operation.
void PatchOperation::FinishInitializeFailed(std::string error) {
  m_steps = Done;
  StopObserving();
  host::LogError("Package " + m_packageName + " cannot be initialised from the built-in resources: " + error);
  AotMsg::PostNotification(PatchMsgDefine::INITIALIZE_FAILED);
  // The text is moved only here, after the log line has read it.
  SetFinished(false, std::move(error));
}

std::string PatchOperation::GetLastResVersion() const {
  return host::Preferences::GetString(m_packageKey + PatchConfigKeys::LAST_RES_VERSION, "");
}

bool PatchOperation::IsLastResLocal() const {
  // A missing flag reads as 1, so a package without any record counts as built in and
  // UseRecordedVersion finds nothing to return to.
  return host::Preferences::GetInt(m_packageKey + PatchConfigKeys::IS_LAST_RES_LOCAL, 1) == 1;
}

std::string PatchOperation::KeyPrefix(const std::string& packageName) {
  // The default package uses the bare key "LAST_RES_VERSION"; a package named "Extra" uses
  // "Extra_LAST_RES_VERSION".
  return packageName == PackageNames::Default ? std::string() : packageName + "_";
}

void PatchOperation::SetLastResVersion(const std::string& version, bool isLocal) {
  host::Log("Recording version " + version + " of package " + m_packageName +
            (isLocal ? " (built in)" : " (from the server)"));
  // Version and origin are read as a pair, so both are written before the one save.
  host::Preferences::SetString(m_packageKey + PatchConfigKeys::LAST_RES_VERSION, version);
  host::Preferences::SetInt(m_packageKey + PatchConfigKeys::IS_LAST_RES_LOCAL, isLocal ? 1 : 0);
  host::Preferences::Save();
}

std::string PatchOperation::GetLoadedResVersion() const {
  return host::Preferences::GetString(m_packageKey + PatchConfigKeys::LOADED_RES_VERSION, "");
}

std::string PatchOperation::GetRefusedResVersion() const {
  return host::Preferences::GetString(m_packageKey + PatchConfigKeys::REFUSED_RES_VERSION, "");
}

namespace {

// Whether `version` is the package's recorded version and came from the server.
bool IsRecordedServerVersion(const std::string& key, const std::string& version) {
  // An empty version is turned down first, because a missing record also reads as empty and would
  // compare equal.
  return !version.empty() &&
         host::Preferences::GetString(key + PatchConfigKeys::LAST_RES_VERSION, "") == version &&
         host::Preferences::GetInt(key + PatchConfigKeys::IS_LAST_RES_LOCAL, 1) != 1;
}

}  // namespace

void PatchOperation::RecordModulesLoaded(const std::string& packageName, const std::string& version) {
  const std::string key = KeyPrefix(packageName);
  // After the built-in resources have loaded, no server version needs to be kept for a fall-back.
  const std::string loaded = IsRecordedServerVersion(key, version) ? version : std::string();
  // An unchanged record is not written, so repeated starts on the same version cost no save.
  if (host::Preferences::GetString(key + PatchConfigKeys::LOADED_RES_VERSION, "") == loaded) return;
  host::Preferences::SetString(key + PatchConfigKeys::LOADED_RES_VERSION, loaded);
  host::Preferences::Save();
}

// With "12" recorded and "11" loaded last, a failure of "12" refuses "12" and records "11" as the
// server version for the next start. With no loaded version, only the origin flag changes to built
// in.
void PatchOperation::RecordModulesFailed(const std::string& packageName, const std::string& version) {
  const std::string key = KeyPrefix(packageName);
  // A failure of the built-in version, or of one that is not the recorded version, leaves all
  // records as they are.
  if (!IsRecordedServerVersion(key, version)) return;
  const std::string loaded = host::Preferences::GetString(key + PatchConfigKeys::LOADED_RES_VERSION, "");
  // The version that loaded last failing now (a damaged cache) is fetched again at the next start.
  if (loaded == version) return;
  // There is room for one refused version; a later refusal replaces it.
  host::Preferences::SetString(key + PatchConfigKeys::REFUSED_RES_VERSION, version);
  if (loaded.empty()) {
    // LAST_RES_VERSION still holds the failed version, but with this flag IsRecordedServerVersion
    // and UseRecordedVersion no longer accept it as a server version.
    host::Preferences::SetInt(key + PatchConfigKeys::IS_LAST_RES_LOCAL, 1);
    host::LogError("The game modules of version " + version + " of package " + packageName +
                   " failed to load: the next start uses the built-in resources");
  } else {
    host::Preferences::SetString(key + PatchConfigKeys::LAST_RES_VERSION, loaded);
    host::Preferences::SetInt(key + PatchConfigKeys::IS_LAST_RES_LOCAL, 0);
    host::LogError("The game modules of version " + version + " of package " + packageName +
                   " failed to load: the next start uses version " + loaded);
  }
  host::Preferences::Save();
}

// Finishing the operation does not stop a started routine, since neither finishing method touches
// m_routines; one that resumes later can tell from patch::Ended.
void PatchOperation::StartRoutine(tasks::Task<> routine) { m_routines.Start(std::move(routine)); }

// With a limit of 2, the first two calls return true and the third false. OnTryInitialize and a
// successful UseRecordedVersion restore the full count.
bool PatchOperation::TakeDownloadRetry() {
  if (m_downloadRetries >= kAutomaticDownloadRetries) return false;
  ++m_downloadRetries;
  return true;
}

// The old count is compared, so the first call sees 0 and returns true; later calls return false
// until OnTryInitialize resets it.
bool PatchOperation::TakeOfflineFallback() { return m_offlineFallbacks++ == 0; }

bool PatchOperation::UseRecordedVersion(const std::string& failedVersion) {
  // Only the server's side has other versions; after the fall-back to the built-in resources there is none.
  const auto playMode = m_machine.GetBlackboardValue<packages::PlayMode>("PlayMode");
  // This relies on the order of the PlayMode enumerators: Offline and those before it are taken to
  // have no server versions.
  if (static_cast<int32_t>(playMode) <= static_cast<int32_t>(packages::PlayMode::Offline)) return false;
  const std::string recorded = GetLastResVersion();
  const bool isDLCPack = m_machine.GetBlackboardValue<bool>("IsDLCPack");
  // Comparing with the failed version prevents trying the same one again: if "8" fails and "7" is
  // recorded, "7" is taken, but a failure of "7" then ends here. Downloadable-content packages
  // skip the check against the application.
  if (recorded.empty() || IsLastResLocal() || recorded == failedVersion ||
      (!isDLCPack && !FsmUpdatePackageVersion::BelongsToApplication(recorded)))
    return false;
  // Counted only after the checks above, so a call that found no usable record does not use up the
  // single fall-back.
  if (m_recordFallbacks++ > 0) return false;
  host::Log("Package " + m_packageName + " version " + failedVersion +
            " failed, use old version: " + recorded);
  // The recorded version gets retries of its own should anything of it be missing.
  m_downloadRetries = 0;
  m_machine.SetBlackboardValue("PackageVersion", recorded);
  return true;
}

void PatchOperation::OnTryInitialize() {
  // A fresh attempt from the top gets the fall-back and the retries again.
  m_offlineFallbacks = 0;
  m_recordFallbacks = 0;
  m_downloadRetries = 0;
  m_machine.ChangeState<FsmInitializePackage>();
}

void PatchOperation::OnBeginDownload() {
  // The command can come at any moment, so it is dropped with a warning until a downloader is on
  // the blackboard; the current state then stays.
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

// Needs no downloader beforehand, unlike "Patch.BeginDownload", which goes straight to
// FsmDownloadPackageFiles.
void PatchOperation::OnDownload() { m_machine.ChangeState<FsmCreatePackageDownloader>(); }

namespace patch {

PatchOperation& Owner(BaseState& state) {
  // The constructor stored its own `this` under this key as a PatchOperation*, so the pointer is
  // dereferenced without a test; nothing else may overwrite the key.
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

// False before the start too, as the step is then None rather than Done.
bool Ended(BaseState& state) { return Owner(state).Steps() == PatchOperation::Done; }

void PostStateChange(const BaseState& state) {
  // BaseState has virtual methods, so typeid on the reference yields the derived state's type, not
  // BaseState.
  AotMsg::PostNotification(PatchMsgDefine::STATE_CHANGE, marlo::container::SimpleTypeName(typeid(state)));
}

}  // namespace patch

}  // namespace velmora::game::aot
