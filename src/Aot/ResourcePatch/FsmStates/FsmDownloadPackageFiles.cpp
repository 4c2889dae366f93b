/*
 * Runs the download stored under "Downloader" and forwards its errors and progress as
 * notifications. Success leads to FsmDownloadPackageOver. A failure goes back through
 * FsmCreatePackageDownloader after a delay while retries remain, then to the manifest of the
 * recorded version, and at last to FsmVersionUpdateError. The routine can outlive its turn, so
 * after each wait it checks that it still has a say before it changes the state.
 */
#include "Aot/ResourcePatch/FsmStates/FsmDownloadPackageFiles.h"

#include "Aot/Msg/AotMsg.h"
#include "Aot/ResourcePatch/FsmStates/FsmCreatePackageDownloader.h"
#include "Aot/ResourcePatch/FsmStates/FsmDownloadPackageOver.h"
#include "Aot/ResourcePatch/FsmStates/FsmUpdatePackageManifest.h"
#include "Aot/ResourcePatch/FsmStates/FsmVersionUpdateError.h"
#include "Aot/ResourcePatch/PatchOperation.h"
#include "platform/host/HostLog.h"
#include "platform/packages/Downloader.h"

namespace velmora::game::aot {

namespace {

void OnDownloadError(const std::string& fileName, const std::string& error) {
  AotMsg::PostNotification(PatchMsgDefine::WEB_FILE_DOWNLOAD_FAILED, fileName, error);
}

// The share goes by bytes, not by files: 50 of 200 bytes posts 0.25 whatever the counts are. A
// handler must take two int32_t and a float to match.
void OnDownloadProgress(int32_t totalCount, int32_t currentCount, int64_t totalBytes, int64_t currentBytes) {
  // Nothing to download counts as all of it.
  const float share =
      totalBytes == 0 ? 1.0f : static_cast<float>(currentBytes) / static_cast<float>(totalBytes);
  AotMsg::PostNotification(PatchMsgDefine::DOWNLOAD_PROGRESS_UPDATE, totalCount, currentCount, share);
}

}  // namespace

void FsmDownloadPackageFiles::Enter() {
  patch::PostStateChange(*this);
  patch::Owner(*this).StartRoutine(Run(this));
}

tasks::Task<> FsmDownloadPackageFiles::Run(FsmDownloadPackageFiles* self) {
  auto* machine = self->StateMachine();
  PatchOperation& owner = patch::Owner(*self);
  auto downloader = machine->GetBlackboardValue<std::shared_ptr<packages::Downloader>>("Downloader");
  // Both callbacks are set before the download begins, so that no early report is missed.
  downloader->SetErrorCallback(&OnDownloadError);
  downloader->SetProgressCallback(&OnDownloadProgress);
  downloader->BeginDownload();
  co_await tasks::WaitFor(*downloader);
  // Compares pointers, so a replaced downloader counts as newer even when it fetches the same
  // files.
  auto current = [&] {
    return owner.Steps() != PatchOperation::Done &&
           machine->GetBlackboardValue<std::shared_ptr<packages::Downloader>>("Downloader") == downloader;
  };
  // A newer downloader (a "Patch.Download" meanwhile) owns what happens next.
  if (!current()) co_return;
  if (downloader->Status() == packages::OperationStatus::Succeeded) {
    self->ChangeState<FsmDownloadPackageOver>();
    co_return;
  }
  host::LogWarning("Package " + owner.PackageName() + " download failed: " + downloader->Error());
  // Reached only by a failed download that is still the current one, so a replaced download does
  // not ask for a retry.
  if (!owner.TakeDownloadRetry()) {
    // A version that cannot be had leaves the installed one in use.
    if (owner.UseRecordedVersion(machine->GetBlackboardValue<std::string>("PackageVersion"))) {
      self->ChangeState<FsmUpdatePackageManifest>();
    } else {
      self->ChangeState<FsmVersionUpdateError>();
    }
    co_return;
  }
  co_await tasks::DelayRealtime(PatchOperation::kDownloadRetryDelaySeconds);
  // Only a machine still waiting on this failed download is sent round again.
  if (current() && machine->CurrentState() == static_cast<marlo::container::IState*>(self))
    self->ChangeState<FsmCreatePackageDownloader>();
}

}  // namespace velmora::game::aot
