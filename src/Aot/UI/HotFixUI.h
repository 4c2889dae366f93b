#pragma once

#include "platform/host/SceneObject.h"
#include "platform/host/UiComponents.h"

namespace velmora::game::aot {

// The boot progress screen: a status line and the application version, then, once the resource patch has
// found files to download, a progress bar with a file counter, driven by the patch's notifications on the
// boot message bus. The references are set up with the screen; any of them may be missing.
class HotFixUI final : public host::Component {
 public:
  host::Label* contentTxt = nullptr;
  host::Image* progressView = nullptr;
  host::Image* progressBar = nullptr;
  host::LayoutRect* progressBarFullRT = nullptr;
  host::Label* progressValue = nullptr;
  // Taken off the full length, so that a complete bar stops this far short of the frame.
  float minWidth = 60;
  host::Label* versionTxt = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnFoundUpdateFiles();
  void OnDownloadProgressUpdate(int totalCount, int downloadedCount, float byteFraction);
  // The bar shows `cur` of `max` and the counter reads "cur/max".
  void SetProgress(int cur, int max);

 private:
  bool observing_ = false;
};

}  // namespace velmora::game::aot
