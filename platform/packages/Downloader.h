#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/http/HttpClient.h"
#include "platform/packages/PackageFormat.h"
#include "platform/packages/PackageOperation.h"

namespace packages {

class Package;

// Downloads a fixed list of files into a package's cache, moved along once per frame by the manager:
// at most `maxConcurrent` transfers at a time, each file tried 1 + `failedTryAgain` times. A reply is
// capped at the file's declared size, checked for size and SHA-256, written to a temporary file and
// renamed into the cache under its hash. The first file that fails every try ends the download as
// failed (the other transfers are stopped).
class Downloader final : public Operation, public std::enable_shared_from_this<Downloader> {
 public:
  using ErrorCallback = std::function<void(const std::string& fileName, const std::string& error)>;
  // Called at most once per frame, when the counts changed.
  using ProgressCallback = std::function<void(int32_t totalDownloadCount, int32_t currentDownloadCount,
                                              int64_t totalDownloadBytes, int64_t currentDownloadBytes)>;

  Downloader(std::weak_ptr<Package> package, std::vector<ManifestFile> files, int32_t maxConcurrent,
             int32_t failedTryAgain, double timeoutSeconds);
  ~Downloader() override;

  int32_t TotalDownloadCount() const { return static_cast<int32_t>(files_.size()); }
  int64_t TotalDownloadBytes() const { return totalBytes_; }
  int32_t CurrentDownloadCount() const { return doneCount_; }
  int64_t CurrentDownloadBytes() const { return doneBytes_; }

  void SetErrorCallback(ErrorCallback callback) { onError_ = std::move(callback); }
  void SetProgressCallback(ProgressCallback callback) { onProgress_ = std::move(callback); }

  // Starts the download (once); with nothing to download it succeeds at once.
  void BeginDownload();
  // Stops the transfers and ends a running download as failed "cancelled".
  void Cancel();

  // Called by the manager once per frame.
  void Tick();

 private:
  struct Slot {
    size_t file = 0;
    int32_t tries = 0;
    bool fallback = false;
    std::shared_ptr<http::Transfer> transfer;
  };
  void StartNext();
  void Start(Slot slot);
  // Empty when the reply was stored; the reason otherwise.
  std::string Store(const ManifestFile& file, const http::Transfer& transfer);
  void StopTransfers();

  std::weak_ptr<Package> package_;
  std::vector<ManifestFile> files_;
  int32_t maxConcurrent_;
  int32_t failedTryAgain_;
  double timeoutSeconds_;
  int64_t totalBytes_ = 0;
  int32_t doneCount_ = 0;
  int64_t doneBytes_ = 0;
  int32_t reportedCount_ = -1;
  size_t next_ = 0;
  std::vector<Slot> active_;
  std::vector<Slot> retry_;
  bool begun_ = false;
  ErrorCallback onError_;
  ProgressCallback onProgress_;
};

}  // namespace packages
