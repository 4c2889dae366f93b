/*
 * Makes the downloader for the package, puts it on the blackboard under "Downloader" and picks the
 * next step from its file count. With nothing to fetch it goes straight to FsmUpdaterDone, passing
 * over the cache clean-up; otherwise it announces the count and bytes and hands over to
 * FsmDownloadPackageFiles. A failed download comes back here for a retry, so an older downloader
 * may already be stored.
 */
#include "Aot/ResourcePatch/FsmStates/FsmCreatePackageDownloader.h"

#include "Aot/Msg/AotMsg.h"
#include "Aot/ResourcePatch/FsmStates/FsmDownloadPackageFiles.h"
#include "Aot/ResourcePatch/FsmStates/FsmUpdaterDone.h"
#include "Aot/ResourcePatch/PatchOperation.h"
#include "platform/host/HostLog.h"
#include "platform/packages/Downloader.h"

namespace velmora::game::aot {

namespace {
constexpr int32_t kDownloadingMaxNum = 10;
constexpr int32_t kFailedTryAgain = 3;
constexpr double kTimeoutSeconds = 60;
}  // namespace

void FsmCreatePackageDownloader::Enter() {
  patch::PostStateChange(*this);
  auto* machine = StateMachine();
  // Two downloaders would fill the same cache side by side.
  if (patch::Has(*machine, "Downloader")) {
    auto previous = machine->GetBlackboardValue<std::shared_ptr<packages::Downloader>>("Downloader");
    if (previous && !previous->IsDone()) previous->Cancel();
  }
  std::shared_ptr<packages::Package> package = patch::Package(*this);
  // Without a package the downloader gets an empty file list, so the steps below need no null
  // check.
  std::shared_ptr<packages::Downloader> downloader =
      package ? package->CreateResourceDownloader(kDownloadingMaxNum, kFailedTryAgain, kTimeoutSeconds)
              : std::make_shared<packages::Downloader>(std::weak_ptr<packages::Package>(),
                                                       std::vector<packages::ManifestFile>(),
                                                       kDownloadingMaxNum, kFailedTryAgain, kTimeoutSeconds);
  // Must be stored before the state change, since the download routine reads it back from the
  // blackboard.
  machine->SetBlackboardValue("Downloader", downloader);
  if (downloader->TotalDownloadCount() == 0) {
    host::Log("Not found any download files !");
    ChangeState<FsmUpdaterDone>();
    return;
  }
  AotMsg::PostNotification(PatchMsgDefine::FOUND_UPDATE_FILES, downloader->TotalDownloadCount(),
                           downloader->TotalDownloadBytes());
  ChangeState<FsmDownloadPackageFiles>();
}

}  // namespace velmora::game::aot
