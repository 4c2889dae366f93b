/*
 * Moves files from the manifest list through two short-lived lists: `next_` points at the first
 * file not yet tried, `active_` holds the running transfers, and `retry_` holds failed files
 * waiting for another try. BeginDownload registers with the manager and fills the free places;
 * after that Tick collects finished transfers, stores or requeues them, and refills. The package
 * is held weakly, so a download does not keep it alive and ends as cancelled once it is gone.
 */
#include "platform/packages/Downloader.h"

#include <algorithm>

#include "platform/packages/Package.h"
#include "platform/packages/PackageFiles.h"
#include "platform/packages/PackageManager.h"

namespace packages {

// The limit is raised to at least 1 because with 0 StartNext would start nothing and Tick would
// wait forever. A negative retry count becomes 0, which still leaves the first try.
Downloader::Downloader(std::weak_ptr<Package> package, std::vector<ManifestFile> files, int32_t maxConcurrent,
                       int32_t failedTryAgain, double timeoutSeconds)
    : package_(std::move(package)),
      files_(std::move(files)),
      maxConcurrent_(std::max(1, maxConcurrent)),
      failedTryAgain_(std::max(0, failedTryAgain)),
      timeoutSeconds_(timeoutSeconds) {
  for (const ManifestFile& f : files_) totalBytes_ += static_cast<int64_t>(f.size);
}

Downloader::~Downloader() { StopTransfers(); }

// The object must be owned by a shared_ptr, since shared_from_this hands it to the manager. An
// empty list finishes before that, so it is never watched.
void Downloader::BeginDownload() {
  if (begun_) return;
  begun_ = true;
  MarkProcessing();
  if (files_.empty()) {
    Succeed();
    return;
  }
  Manager::Watch(shared_from_this());
  StartNext();
}

void Downloader::Cancel() {
  StopTransfers();
  Fail("cancelled");
}

void Downloader::StopTransfers() {
  for (Slot& slot : active_) {
    if (slot.transfer) slot.transfer->Abort();
  }
  active_.clear();
  retry_.clear();
}

void Downloader::Start(Slot slot) {
  auto package = package_.lock();
  if (!package || !package->Cache()) return;
  const ManifestFile& file = files_[slot.file];
  const RemoteServices& remote = package->Cache()->remote;
  bool useFallback = slot.fallback && !remote.fallbackUrl.empty();
  http::Request request =
      http::Get(useFallback ? remote.FallbackFileUrl(file.name) : remote.FileUrl(file.name));
  request.timeoutSeconds = timeoutSeconds_;
  // Never take more than the manifest declares.
  request.maxResponseBytes = static_cast<size_t>(file.size);
  slot.transfer = http::Send(std::move(request));
  active_.push_back(std::move(slot));
}

// Retries go before untouched files, so a failed file gets the next free place.
void Downloader::StartNext() {
  while (static_cast<int32_t>(active_.size()) < maxConcurrent_) {
    if (!retry_.empty()) {
      Slot slot = std::move(retry_.front());
      retry_.erase(retry_.begin());
      Start(std::move(slot));
    } else if (next_ < files_.size()) {
      Start(Slot{next_++, 0, false, nullptr});
    } else {
      break;
    }
  }
}

// The cheap checks come first: status, then size, then hash. Nothing reaches the cache until all
// three pass.
std::string Downloader::Store(const ManifestFile& file, const http::Transfer& transfer) {
  if (transfer.result() != http::Result::Success || transfer.responseCode() != 200) {
    std::string why =
        transfer.result() == http::Result::Success || transfer.result() == http::Result::ProtocolError
            ? "HTTP " + std::to_string(transfer.responseCode())
            : transfer.error();
    return why.empty() ? "transfer failed" : why;
  }
  const std::string& body = transfer.text();
  if (body.size() != file.size)
    return "size " + std::to_string(body.size()) + " instead of " + std::to_string(file.size);
  if (Sha256Hex(body) != file.sha256) return "SHA-256 does not match the manifest";
  auto package = package_.lock();
  if (!package) return "package destroyed";
  if (!WriteFileAtomic(package->CacheFilePath(file.sha256), body)) return "cannot write to the cache";
  return {};
}

void Downloader::Tick() {
  if (Status() != OperationStatus::Processing) return;
  if (package_.expired()) {
    Cancel();
    return;
  }
  for (size_t i = 0; i < active_.size();) {
    Slot& slot = active_[i];
    if (!slot.transfer->IsDone()) {
      ++i;
      continue;
    }
    const ManifestFile& file = files_[slot.file];
    std::string error = Store(file, *slot.transfer);
    Slot finished = std::move(slot);
    // The next slot moves into index i, so i is not advanced after an erase.
    active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
    if (error.empty()) {
      ++doneCount_;
      doneBytes_ += static_cast<int64_t>(file.size);
      continue;
    }
    // With `failedTryAgain_` = 2 a file is tried at main, fallback, main; the third failure finds
    // `tries` at 2 and ends the download.
    if (finished.tries < failedTryAgain_) {
      ++finished.tries;
      // Retries alternate between the main and the fallback address.
      finished.fallback = !finished.fallback;
      finished.transfer.reset();
      retry_.push_back(std::move(finished));
      continue;
    }
    StopTransfers();
    std::string name = file.name;
    if (onError_) onError_(name, error);
    Fail(name + ": " + error);
    return;
  }
  StartNext();
  // `reportedCount_` starts at -1, so the first pass reports even 0 finished files. With 30 of 120
  // bytes done the progress is 0.25.
  if (doneCount_ != reportedCount_) {
    reportedCount_ = doneCount_;
    SetProgress(totalBytes_ > 0 ? static_cast<float>(doneBytes_) / static_cast<float>(totalBytes_) : 1.0f);
    if (onProgress_) onProgress_(TotalDownloadCount(), doneCount_, totalBytes_, doneBytes_);
    // The progress callback may have cancelled the download, which must not then be marked as
    // succeeded.
    if (Status() != OperationStatus::Processing) return;
  }
  if (active_.empty() && retry_.empty() && next_ >= files_.size()) Succeed();
}

}  // namespace packages
