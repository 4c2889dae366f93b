/*
 * Shows the progress of the boot patch from two notifications on the boot message bus. Awake hides
 * the progress view, and Start writes the first texts and begins observing. The found-files
 * notification reveals the view, after which progress counts move the bar through SetProgress,
 * until OnDestroy ends the observing.
 */
#include "Aot/UI/HotFixUI.h"

#include "Aot/Msg/AotMsg.h"
#include "Common/Utils/StringUtil.h"
#include "platform/host/HostApplication.h"

namespace velmora::game::aot {

namespace {

constexpr const char* kFoundUpdateFiles = "Patch.FoundUpdateFiles";
constexpr const char* kDownloadProgressUpdate = "Patch.DownloadProgressUpdate";

}  // namespace

void HotFixUI::Awake() {
  if (progressView != nullptr && progressView->sceneObject() != nullptr) {
    progressView->sceneObject()->SetActive(false);
  }
}

void HotFixUI::Start() {
  if (contentTxt != nullptr) contentTxt->SetText("Checking...");
  if (versionTxt != nullptr) versionTxt->SetText(host::Application::Version());
  AotMsg::AddObserver(kFoundUpdateFiles, Handler<>(this, &HotFixUI::OnFoundUpdateFiles));
  AotMsg::AddObserver(kDownloadProgressUpdate,
                      Handler<int, int, float>(this, &HotFixUI::OnDownloadProgressUpdate));
  observing_ = true;
}

void HotFixUI::OnDestroy() {
  // The bus would otherwise go on calling a screen that is gone.
  if (!observing_) return;
  AotMsg::RemoveObserver(kFoundUpdateFiles, Handler<>(this, &HotFixUI::OnFoundUpdateFiles));
  AotMsg::RemoveObserver(kDownloadProgressUpdate,
                         Handler<int, int, float>(this, &HotFixUI::OnDownloadProgressUpdate));
  observing_ = false;
}

void HotFixUI::OnFoundUpdateFiles() {
  if (contentTxt != nullptr) contentTxt->SetText("Downloading...");
  if (progressView != nullptr && progressView->sceneObject() != nullptr) {
    progressView->sceneObject()->SetActive(true);
  }
  // Empties the bar and shows "0/1" until the first real count arrives.
  SetProgress(0, 1);
}

void HotFixUI::OnDownloadProgressUpdate(int totalCount, int downloadedCount, float /*byteFraction*/) {
  // The bar follows the number of files, not the share of bytes, so it stands still while one
  // large file downloads.
  SetProgress(downloadedCount, totalCount);
}

// With a full length of 660 and minWidth 60, 3 of 4 files give (660 - 60) * 3 / 4 = 450. The
// counter is written even when the bar is missing.
void HotFixUI::SetProgress(int cur, int max) {
  if (progressBar != nullptr && progressBarFullRT != nullptr) {
    if (host::LayoutRect* bar = progressBar->rectTransform()) {
      // A count of no files would divide by zero; the bar then stays empty.
      const float width = max != 0 ? (progressBarFullRT->rect().width - minWidth) * static_cast<float>(cur) /
                                         static_cast<float>(max)
                                   : 0.0f;
      bar->SetSizeWithCurrentAnchors(host::Axis::Horizontal, width);
    }
  }
  if (progressValue != nullptr) progressValue->SetText(Match3::Util::StringUtil::Format("{0}/{1}", cur, max));
}

}  // namespace velmora::game::aot
