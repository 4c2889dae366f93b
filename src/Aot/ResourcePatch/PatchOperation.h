#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Aot/ResourcePatch/PatchDefines.h"
#include "Common/AspectContainer/StateMachine/BaseState.h"
#include "Common/AspectContainer/StateMachine/StateMachine.h"
#include "platform/packages/Package.h"
#include "platform/packages/PackageOperation.h"
#include "platform/tasks/TaskOwner.h"

namespace velmora::game::aot {

// Brings one resource package up to date: initialise it, choose the version, fetch its manifest,
// download what the device lacks, clear unused cache files and record the version it ended on, falling
// back to the last recorded version and then to the resources built into the application. A state
// machine of nine states reports on the boot message bus ("Patch.*") and obeys five commands there.
// Main thread only; hand it to packages::Manager::StartOperation.
class PatchOperation : public packages::CustomOperation {
 public:
  enum ESteps : int32_t { None = 0, Update = 1, Done = 2 };

  // Failed downloads are retried automatically this many times, after a pause, before the patch falls
  // back to the built-in resources.
  static constexpr int32_t kAutomaticDownloadRetries = 2;
  static constexpr float kDownloadRetryDelaySeconds = 1.0f;

  PatchOperation(std::string packageName, packages::PlayMode playMode, std::optional<std::string> serverUrl,
                 bool isDLCPack);
  ~PatchOperation() override;

  // Ends the operation as succeeded and stops observing the commands.
  void SetFinish();

  // The version records of this package in the preferences store.
  std::string GetLastResVersion() const;
  bool IsLastResLocal() const;
  void SetLastResVersion(const std::string& version, bool isLocal);
  std::string GetLoadedResVersion() const;
  std::string GetRefusedResVersion() const;

  // What the module load reports for the package's active version: a server version that loaded becomes
  // the one to fall back to; one that failed is refused, and the next start uses the version that loaded
  // last (or the built-in resources when none did).
  static void RecordModulesLoaded(const std::string& packageName, const std::string& version);
  static void RecordModulesFailed(const std::string& packageName, const std::string& version);
  // The preference key prefix of a package: empty for the default package, otherwise its name and "_".
  static std::string KeyPrefix(const std::string& packageName);

  const std::string& PackageName() const { return m_packageName; }
  const std::string& PackageKey() const { return m_packageKey; }
  ESteps Steps() const { return m_steps; }
  marlo::container::StateMachine<>& Machine() { return m_machine; }

  // For the states: runs one of their routines for as long as the operation lives.
  void StartRoutine(tasks::Task<> routine);
  // True (and counted) while an automatic download retry is left.
  bool TakeDownloadRetry();
  // True the first time the patch falls back to the built-in resources.
  bool TakeOfflineFallback();
  // After `failedVersion` could not be had: makes the recorded server version the "PackageVersion" again
  // and returns true, once, when that version is another one and usable; its manifest is then to be
  // fetched.
  bool UseRecordedVersion(const std::string& failedVersion);
  // The built-in resources failed as well: "Patch.InitializeFailed" is posted and the operation ends as
  // failed, so that nothing waits for it forever.
  void FinishInitializeFailed(std::string error);

 protected:
  void OnStart() override;
  void OnUpdate(float deltaTime) override;
  void OnAbort() override {}

 private:
  void OnTryInitialize();
  void OnBeginDownload();
  void OnUpdatePackageVersion();
  void OnUpdatePackageManifest();
  void OnDownload();
  void StopObserving();

  marlo::container::StateMachine<> m_machine;
  std::string m_packageName;
  ESteps m_steps = None;
  std::string m_packageKey;
  bool m_observing = false;
  int32_t m_downloadRetries = 0;
  int32_t m_offlineFallbacks = 0;
  int32_t m_recordFallbacks = 0;
  // Declared last: the routines go before the states they belong to.
  tasks::TaskOwner m_routines;
};

// Blackboard access for the patch states.
namespace patch {
PatchOperation& Owner(marlo::container::BaseState& state);
std::shared_ptr<packages::Package> Package(marlo::container::BaseState& state);
// Whether the blackboard holds a value under the key.
bool Has(const marlo::container::StateMachine<>& machine, const std::string& key);
// Whether the operation has ended: a routine that resumes after that changes nothing.
bool Ended(marlo::container::BaseState& state);
// Posts "Patch.StatesChange" with the state's type name.
void PostStateChange(const marlo::container::BaseState& state);
}  // namespace patch

}  // namespace velmora::game::aot
