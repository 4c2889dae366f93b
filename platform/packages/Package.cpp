/*
 * Opens a package in one of four play modes, chooses the manifest that is in force, and hands out
 * assets only after their size and SHA-256 match it. Initialize comes first and sets `params_`,
 * `builtin_` and `initialized_`; UpdatePackageManifest then sets `active_`, which the downloader,
 * the cache cleanup and the raw file loads read. Offline mode, and host mode with a built-in
 * package, already have an active manifest after Initialize. Local work finishes inside the call,
 * while network and scene waits run as coroutines in `work_`, which Reset stops.
 */
#include "platform/packages/Package.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/host/HostLog.h"
#include "platform/packages/Downloader.h"
#include "platform/packages/PackageFiles.h"
#include "platform/packages/PackageManager.h"

namespace packages {

namespace fs = std::filesystem;

namespace {

// A transfer that completed can still carry an error page, so the status must be exactly 200; a
// 204 or 404 counts as a failure.
bool Fetched(const http::Transfer& t) {
  return t.result() == http::Result::Success && t.responseCode() == 200;
}

// The address passes through LoggableAddress before it enters the message, because the text ends
// up in operation errors. A completed reply with the wrong status reads like a protocol error, for
// example "HTTP 404".
std::string FetchError(const http::Transfer& t) {
  std::string where = http::LoggableAddress(t.url());
  if (t.result() == http::Result::Success) return where + ": HTTP " + std::to_string(t.responseCode());
  if (t.result() == http::Result::ProtocolError) return where + ": HTTP " + std::to_string(t.responseCode());
  return where + ": " + (t.error().empty() ? std::string("transfer failed") : t.error());
}

bool IsWebAddress(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

// create_directories returns false when the folder already exists, so the answer comes from
// is_directory instead.
bool MakeFolder(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

}  // namespace

const char* PlayModeName(PlayMode mode) {
  switch (mode) {
    case PlayMode::EditorSimulation:
      return "EditorSimulation";
    case PlayMode::Offline:
      return "Offline";
    case PlayMode::Host:
      return "Host";
    case PlayMode::Web:
      return "Web";
  }
  return "Unknown";
}

InitializeParameters InitializeParameters::EditorSimulation(std::string simulatedBuildRoot) {
  InitializeParameters p;
  p.mode = PlayMode::EditorSimulation;
  p.editorRoot = std::move(simulatedBuildRoot);
  return p;
}

InitializeParameters InitializeParameters::Offline(BuiltinFileSystem builtin) {
  InitializeParameters p;
  p.mode = PlayMode::Offline;
  p.builtin = builtin;
  return p;
}

// Without `builtin`, host mode starts with no active manifest, and raw file loads fail until
// UpdatePackageManifest has succeeded.
InitializeParameters InitializeParameters::Host(CacheFileSystem cache,
                                                std::optional<BuiltinFileSystem> builtin) {
  InitializeParameters p;
  p.mode = PlayMode::Host;
  p.cache = std::move(cache);
  p.builtin = builtin;
  return p;
}

InitializeParameters InitializeParameters::Web() {
  InitializeParameters p;
  p.mode = PlayMode::Web;
  return p;
}

// clear() alone keeps the capacity; shrink_to_fit asks the vector to give the memory back.
void BytesHandle::Release() {
  bytes_.clear();
  bytes_.shrink_to_fit();
}

Package::Package(std::string name) : name_(std::move(name)) {}

Package::~Package() { Reset(); }

// Pending operations are failed first, because stopping the coroutines would leave nobody to
// finish them and their callers would wait forever. The coroutines must be stopped before the
// object goes, since they hold a plain pointer to it. Files on disk stay.
void Package::Reset() {
  for (auto& weak : running_) {
    if (auto op = weak.lock()) op->Fail("package " + name_ + " destroyed");
  }
  running_.clear();
  for (auto& weak : downloaders_) {
    if (auto d = weak.lock()) d->Cancel();
  }
  downloaders_.clear();
  work_.StopAll();
  initialized_ = false;
  builtin_.reset();
  active_.reset();
  params_ = InitializeParameters();
}

// The list is weak because the running coroutine keeps its operation alive. Finished and released
// entries are dropped on each call, so the list does not grow with the number of requests.
void Package::Track(const std::shared_ptr<Operation>& operation) {
  std::erase_if(running_, [](const std::weak_ptr<Operation>& w) {
    auto op = w.lock();
    return !op || op->IsDone();
  });
  if (!operation->IsDone()) running_.push_back(operation);
}

// An empty `error` means success, so a failing caller must pass a text that is not empty.
std::shared_ptr<Operation> Package::Finished(std::shared_ptr<Operation> op, std::string error) {
  if (error.empty()) {
    op->Succeed();
  } else {
    op->Fail(std::move(error));
  }
  return op;
}

std::string Package::CacheFolder() const { return Manager::CacheRoot() + "/" + name_; }

// Cache files are named by content, so manifest entries with the same bytes share one file, across
// versions too.
std::string Package::CacheFilePath(std::string_view sha256) const {
  return CacheFolder() + "/files/" + std::string(sha256);
}

std::string Package::BuiltinFolder() const { return Manager::BuiltinRoot() + "/" + name_; }

// In web mode both addresses are the same, which makes Fetch skip its second try.
RemoteServices Package::Remote() const {
  if (params_.mode == PlayMode::Web) {
    std::string root = Manager::GetSettings().webServerUrl + "/" + name_;
    return RemoteServices{root, root};
  }
  return params_.cache ? params_.cache->remote : RemoteServices{};
}

// The built-in entry must be equal as a whole: a file with the same name but other content in a
// newer manifest is not local. For the cache only presence and size are compared, which keeps the
// check cheap over a long file list; the hash is checked in ReadVerified.
bool Package::HasLocalCopy(const ManifestFile& file) const {
  if (builtin_) {
    const ManifestFile* built = builtin_->Find(file.name);
    if (built && *built == file) return true;
  }
  if (!params_.cache) return false;
  std::error_code ec;
  std::string path = CacheFilePath(file.sha256);
  return fs::is_regular_file(path, ec) && fs::file_size(path, ec) == file.size && !ec;
}

// An empty `version` is taken from the version file in `folder`. `error` must not be null, as it
// is written on failure. Only the simulated build is read with `verify` off.
std::optional<Manifest> Package::LoadLocalManifest(const std::string& folder, std::string version,
                                                   bool verify, std::string* error) const {
  if (version.empty()) {
    auto text = ReadFileCapped(folder + "/" + VersionFileName(name_), kMaxVersionBytes);
    if (!text) {
      *error = "no version file in " + folder;
      return std::nullopt;
    }
    auto parsed = ParseVersionText(*text);
    if (!parsed) {
      *error = "bad version file in " + folder;
      return std::nullopt;
    }
    version = *parsed;
  }
  auto text = ReadFileCapped(folder + "/" + ManifestFileName(name_, version), kMaxManifestBytes);
  if (!text) {
    *error = "no manifest of version " + version + " in " + folder;
    return std::nullopt;
  }
  // The signature covers the raw text and is checked before parsing, so with `verify` on the
  // parser sees only text whose signature matched.
  if (verify) {
    auto signature = ReadFileCapped(folder + "/" + SignatureFileName(name_, version), 1024);
    if (!signature || !VerifySignature(Manager::GetSettings().manifestPublicKey, *text, *signature)) {
      *error = "manifest signature refused: " + ManifestFileName(name_, version);
      return std::nullopt;
    }
  }
  return ParseManifest(*text, name_, version, error);
}

// May be called again: the package then starts from nothing, with pending operations failed and
// downloads cancelled. The returned operation is already finished.
std::shared_ptr<Operation> Package::Initialize(InitializeParameters parameters) {
  auto op = std::make_shared<Operation>();
  op->MarkProcessing();
  // Reset also clears `params_`, so it has to run before the new parameters are stored.
  Reset();
  params_ = std::move(parameters);
  // The name becomes part of folder paths and request addresses, so it is checked before any of
  // them is built.
  if (!IsPlainToken(name_)) return Finished(op, "bad package name");
  std::string error;
  switch (params_.mode) {
    case PlayMode::EditorSimulation: {
      std::error_code ec;
      if (params_.editorRoot.empty() || !fs::is_directory(params_.editorRoot, ec))
        return Finished(op, "simulated build folder not found");
      break;
    }
    case PlayMode::Offline:
      builtin_ = LoadLocalManifest(BuiltinFolder(), {}, true, &error);
      if (!builtin_) return Finished(op, "built-in package unusable: " + error);
      active_ = builtin_;
      break;
    case PlayMode::Host: {
      if (!params_.cache) return Finished(op, "host mode needs a cache file system");
      if (!MakeFolder(CacheFolder() + "/files") || !MakeFolder(CacheFolder() + "/manifests"))
        return Finished(op, "cache folder cannot be made: " + CacheFolder());
      std::error_code ec;
      // A build without a version file simply has no built-in package. If the file is there but
      // the manifest cannot be used, initialization fails instead of going on without it.
      if (params_.builtin && fs::exists(BuiltinFolder() + "/" + VersionFileName(name_), ec)) {
        builtin_ = LoadLocalManifest(BuiltinFolder(), {}, true, &error);
        if (!builtin_) return Finished(op, "built-in package unusable: " + error);
        if (params_.builtin->copyBuiltinManifest) {
          const std::string& v = builtin_->version;
          // The signature is copied with the manifest because the cached copy is verified again
          // when UpdatePackageManifest loads that version.
          for (const std::string& file : {ManifestFileName(name_, v), SignatureFileName(name_, v)}) {
            auto content = ReadFileCapped(BuiltinFolder() + "/" + file, kMaxManifestBytes);
            if (!content || !WriteFileAtomic(CacheFolder() + "/manifests/" + file, *content))
              return Finished(op, "built-in manifest cannot be copied into the cache");
          }
        }
        active_ = builtin_;
      }
      break;
    }
    case PlayMode::Web:
      if (!IsWebAddress(Manager::GetSettings().webServerUrl))
        return Finished(op, "no web server address set");
      break;
    default:
      return Finished(op, "unknown play mode");
  }
  // Set only once the checks of the mode have passed. After an early return `params_` or
  // `builtin_` may already be filled, but the public requests test this flag first and refuse.
  initialized_ = true;
  return Finished(op, {});
}

// Parameters are taken by value because the coroutine outlives the call that started it, and
// references to temporaries would dangle after the first wait. The result may be a failed
// transfer, so callers test it with Fetched; when both addresses fail, it is the one from the
// fallback.
tasks::Task<std::shared_ptr<http::Transfer>> Package::Fetch(RemoteServices remote, std::string fileName,
                                                            std::string query, double timeoutSeconds,
                                                            size_t maxBytes) {
  http::Request request = http::Get(remote.FileUrl(fileName) + query);
  request.timeoutSeconds = timeoutSeconds;
  request.maxResponseBytes = maxBytes;
  // The request is passed as a copy, since it is used again with another address below.
  std::shared_ptr<http::Transfer> transfer = http::Send(request);
  co_await tasks::WaitFor(*transfer);
  if (!Fetched(*transfer) && !remote.fallbackUrl.empty() && remote.fallbackUrl != remote.mainUrl) {
    request.url = remote.FallbackFileUrl(fileName) + query;
    transfer = http::Send(request);
    co_await tasks::WaitFor(*transfer);
  }
  co_return transfer;
}

// Only reports a version; the active manifest stays as it is until UpdatePackageManifest is called
// with it. Simulated and offline builds answer at once, host and web ask the server.
std::shared_ptr<VersionRequest> Package::RequestPackageVersion(bool appendTimeTicks, double timeoutSeconds) {
  auto op = std::make_shared<VersionRequest>();
  op->MarkProcessing();
  if (!initialized_) {
    op->Fail("package " + name_ + " not initialized");
    return op;
  }
  switch (params_.mode) {
    case PlayMode::EditorSimulation: {
      auto text = ReadFileCapped(params_.editorRoot + "/" + VersionFileName(name_), kMaxVersionBytes);
      auto version = text ? ParseVersionText(*text) : std::nullopt;
      if (!version) {
        op->Fail("no version file in the simulated build");
      } else {
        op->version_ = *version;
        op->Succeed();
      }
      return op;
    }
    case PlayMode::Offline:
      op->version_ = builtin_->version;
      op->Succeed();
      return op;
    default:
      break;
  }
  std::string query;
  if (appendTimeTicks) {
    auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    // The changing query keeps HTTP caches on the way from answering with an old version. Five
    // seconds after the epoch gives "?t=5000".
    query = "?t=" + std::to_string(ticks);
  }
  // Tracked so that Reset can fail the request while its coroutine is still waiting.
  Track(op);
  work_.Start(FetchVersion(this, op, std::move(query), timeoutSeconds));
  return op;
}

// `self` is a plain pointer and stays valid because Reset, which the destructor calls, stops the
// coroutine first.
tasks::Task<> Package::FetchVersion(Package* self, std::shared_ptr<VersionRequest> op, std::string query,
                                    double timeoutSeconds) {
  auto fetch =
      Fetch(self->Remote(), VersionFileName(self->name_), std::move(query), timeoutSeconds, kMaxVersionBytes);
  std::shared_ptr<http::Transfer> transfer = co_await fetch;
  if (!Fetched(*transfer)) {
    op->Fail("version request failed: " + FetchError(*transfer));
    co_return;
  }
  auto version = ParseVersionText(transfer->text());
  if (!version) {
    op->Fail("version request failed: not a version text");
    co_return;
  }
  op->version_ = *version;
  op->Succeed();
}

// Makes `version` the active manifest. `active_` is replaced only after the new manifest has been
// accepted, so a failed update leaves the previous one in use.
std::shared_ptr<Operation> Package::UpdatePackageManifest(std::string version, double timeoutSeconds) {
  auto op = std::make_shared<Operation>();
  op->MarkProcessing();
  if (!initialized_) return Finished(op, "package " + name_ + " not initialized");
  if (!IsPlainToken(version)) return Finished(op, "bad package version");
  std::string error;
  switch (params_.mode) {
    case PlayMode::EditorSimulation: {
      auto m = LoadLocalManifest(params_.editorRoot, version, false, &error);
      if (!m) return Finished(op, error);
      active_ = std::move(m);
      return Finished(op, {});
    }
    case PlayMode::Offline:
      if (builtin_->version != version) return Finished(op, "version " + version + " is not built in");
      active_ = builtin_;
      return Finished(op, {});
    case PlayMode::Host: {
      // Sources are tried from near to far: cache, built-in, server. A cached manifest that is
      // missing or refused is no error here; its message is dropped and the search goes on.
      auto cached = LoadLocalManifest(CacheFolder() + "/manifests", version, true, &error);
      if (cached) {
        active_ = std::move(cached);
        return Finished(op, {});
      }
      if (builtin_ && builtin_->version == version) {
        active_ = builtin_;
        return Finished(op, {});
      }
      break;
    }
    default:
      break;
  }
  Track(op);
  work_.Start(FetchManifest(this, op, std::move(version), timeoutSeconds));
  return op;
}

// Fetches the manifest and then its signature, and accepts them in a fixed order: verify, parse,
// write to the cache, activate. A failure at any step ends the operation before `active_` is
// touched.
tasks::Task<> Package::FetchManifest(Package* self, std::shared_ptr<Operation> op, std::string version,
                                     double timeoutSeconds) {
  const std::string manifestName = ManifestFileName(self->name_, version);
  const std::string signatureName = SignatureFileName(self->name_, version);
  auto manifestFetch = Fetch(self->Remote(), manifestName, {}, timeoutSeconds, kMaxManifestBytes);
  std::shared_ptr<http::Transfer> manifest = co_await manifestFetch;
  if (!Fetched(*manifest)) {
    op->Fail("manifest request failed: " + FetchError(*manifest));
    co_return;
  }
  auto signatureFetch = Fetch(self->Remote(), signatureName, {}, timeoutSeconds, 1024);
  std::shared_ptr<http::Transfer> signature = co_await signatureFetch;
  if (!Fetched(*signature)) {
    op->Fail("manifest signature request failed: " + FetchError(*signature));
    co_return;
  }
  if (!VerifySignature(Manager::GetSettings().manifestPublicKey, manifest->text(), signature->text())) {
    op->Fail("manifest signature refused: " + manifestName);
    co_return;
  }
  std::string error;
  auto parsed = ParseManifest(manifest->text(), self->name_, version, &error);
  if (!parsed) {
    op->Fail(error);
    co_return;
  }
  // Web mode made no cache folders in Initialize, so its manifest lives in memory only.
  if (self->params_.mode == PlayMode::Host) {
    const std::string folder = self->CacheFolder() + "/manifests/";
    // If the second write fails, a manifest left without its signature is refused by
    // LoadLocalManifest, and the next update fetches both again.
    if (!WriteFileAtomic(folder + manifestName, manifest->text()) ||
        !WriteFileAtomic(folder + signatureName, signature->text())) {
      op->Fail("manifest cannot be written to the cache");
      co_return;
    }
  }
  self->active_ = std::move(parsed);
  op->Succeed();
}

std::string Package::GetPackageVersion() const { return active_ ? active_->version : std::string(); }

// Works on a snapshot: a later manifest change does not alter the list. Outside host mode, or
// without an active manifest, the list is empty and the downloader succeeds as soon as it begins.
// The package must be owned by a shared_ptr, or the downloader gets an empty weak pointer.
std::shared_ptr<Downloader> Package::CreateResourceDownloader(int32_t maxConcurrent, int32_t failedTryAgain,
                                                              double timeoutSeconds) {
  std::vector<ManifestFile> missing;
  if (initialized_ && active_ && params_.mode == PlayMode::Host) {
    std::set<std::string> seen;
    for (const ManifestFile& file : active_->files) {
      // If two entries have the same hash, only the first is fetched; the single cache file then
      // serves both.
      if (!HasLocalCopy(file) && seen.insert(file.sha256).second) missing.push_back(file);
    }
  }
  auto downloader = std::make_shared<Downloader>(weak_from_this(), std::move(missing), maxConcurrent,
                                                 failedTryAgain, timeoutSeconds);
  std::erase_if(downloaders_, [](const std::weak_ptr<Downloader>& w) { return w.expired(); });
  // Kept apart from `running_` because Reset has to call Cancel, which also stops the transfers.
  downloaders_.push_back(downloader);
  return downloader;
}

// Collects the names that the active and the kept manifests need, then deletes everything else in
// the two cache folders. A version in `keepVersions` whose cached manifest cannot be loaded is
// passed over, so files that only it uses are removed.
std::shared_ptr<Operation> Package::ClearUnusedCacheFiles(const std::vector<std::string>& keepVersions) {
  auto op = std::make_shared<Operation>();
  op->MarkProcessing();
  if (!initialized_) return Finished(op, "package " + name_ + " not initialized");
  if (!params_.cache) return Finished(op, {});
  // Without an active manifest the set of used files would lack the current ones, and the sweep
  // would delete them.
  if (!active_) return Finished(op, "no active manifest");
  std::set<std::string> used;
  std::set<std::string> keptManifests;
  auto keepManifest = [&](const Manifest& manifest) {
    for (const ManifestFile& file : manifest.files) used.insert(file.sha256);
    keptManifests.insert(ManifestFileName(name_, manifest.version));
    keptManifests.insert(SignatureFileName(name_, manifest.version));
  };
  keepManifest(*active_);
  for (const std::string& version : keepVersions) {
    if (!IsPlainToken(version) || version == active_->version) continue;
    std::string error;
    // Only a manifest that still checks names files worth keeping.
    if (auto kept = LoadLocalManifest(CacheFolder() + "/manifests", version, true, &error))
      keepManifest(*kept);
  }
  std::error_code ec;
  size_t removed = 0;
  auto sweep = [&](const std::string& folder, const std::set<std::string>& keep) {
    // Paths are gathered first and deleted afterwards, because it is unspecified whether a
    // directory iterator notices changes made during the walk.
    std::vector<fs::path> doomed;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (!keep.contains(it->path().filename().string())) doomed.push_back(it->path());
    }
    for (const fs::path& path : doomed) {
      // A path that cannot be removed stays behind and does not fail the operation.
      std::error_code rm;
      removed += fs::remove_all(path, rm) > 0 ? 1 : 0;
    }
  };
  sweep(CacheFolder() + "/files", used);
  sweep(CacheFolder() + "/manifests", keptManifests);
  host::Log("Package " + name_ + ": removed " + std::to_string(removed) + " unused cache files");
  return Finished(op, {});
}

// The new operation is not tracked, so Reset does not fail it along with the others. The work is
// done when the call returns, cached files are kept, and the package can be initialized again.
std::shared_ptr<Operation> Package::DestroyAsync() {
  auto op = std::make_shared<Operation>();
  op->MarkProcessing();
  Reset();
  return Finished(op, {});
}

// Tries the possible places in order and returns the first copy that matches in size and hash, so
// a damaged cache file can still be replaced by the built-in one. `error` starts as "not on the
// device" and changes only when a file was found but did not match.
std::optional<std::vector<uint8_t>> Package::ReadVerified(const ManifestFile& file, std::string* error) {
  std::vector<std::string> places;
  if (params_.cache) places.push_back(CacheFilePath(file.sha256));
  // The file shipped under this name may belong to another version, so the whole entry has to
  // match before its path is used.
  if (builtin_ && builtin_->Find(file.name) && *builtin_->Find(file.name) == file)
    places.push_back(BuiltinFolder() + "/" + file.name);
  if (params_.mode == PlayMode::EditorSimulation) places.push_back(params_.editorRoot + "/" + file.name);
  *error = "asset " + file.name + " is not on the device";
  for (const std::string& path : places) {
    auto content = ReadFileCapped(path, static_cast<size_t>(file.size));
    std::error_code ec;
    // A missing file is skipped quietly. One that exists but could not be read within the size
    // limit falls through and counts as a mismatch.
    if (!content && !fs::exists(path, ec)) continue;
    // A cached file of the right size with changed bytes passes HasLocalCopy but fails here; once
    // it is removed, the next downloader lists it again.
    if (content && content->size() == file.size && Sha256Hex(*content) == file.sha256)
      return std::vector<uint8_t>(content->begin(), content->end());
    *error = "asset " + file.name + " does not match its manifest";
    // A damaged cache copy is dropped so that the next download fetches it again.
    if (params_.cache && path == CacheFilePath(file.sha256)) fs::remove(path, ec);
  }
  return std::nullopt;
}

// Outside web mode the file is read and hashed inside the call, so a large asset blocks the caller
// and the handle comes back finished.
std::shared_ptr<BytesHandle> Package::LoadRawFileAsync(std::string assetName) {
  auto op = std::make_shared<BytesHandle>();
  op->MarkProcessing();
  op->name_ = assetName;
  if (!initialized_) {
    op->Fail("package " + name_ + " not initialized");
    return op;
  }
  const ManifestFile* file = active_ ? active_->Find(assetName) : nullptr;
  if (!file) {
    op->Fail("asset " + assetName + " is not in package " + name_);
    return op;
  }
  if (params_.mode == PlayMode::Web) {
    Track(op);
    // The manifest entry is copied into the coroutine, since `active_` may be replaced while the
    // request is waiting.
    work_.Start(FetchFile(this, op, *file));
    return op;
  }
  std::string error;
  auto bytes = ReadVerified(*file, &error);
  if (!bytes) {
    op->Fail(error);
  } else {
    op->bytes_ = std::move(*bytes);
    op->Succeed();
  }
  return op;
}

// Applies the same size and hash test as ReadVerified. The bytes go only into the handle, so
// loading the asset again sends a new request.
tasks::Task<> Package::FetchFile(Package* self, std::shared_ptr<BytesHandle> op, ManifestFile file) {
  auto fetch = Fetch(self->Remote(), file.name, {}, 60, static_cast<size_t>(file.size));
  std::shared_ptr<http::Transfer> transfer = co_await fetch;
  if (!Fetched(*transfer)) {
    op->Fail("asset request failed: " + FetchError(*transfer));
  } else if (transfer->text().size() != file.size || Sha256Hex(transfer->text()) != file.sha256) {
    op->Fail("asset " + file.name + " does not match its manifest");
  } else {
    op->bytes_.assign(transfer->text().begin(), transfer->text().end());
    op->Succeed();
  }
}

// The name goes straight to the host and is not looked up in the active manifest, so no manifest
// is needed. An unknown scene shows up later, as a failed operation.
std::shared_ptr<SceneHandle> Package::LoadSceneAsync(std::string sceneName, host::LoadSceneMode mode, bool,
                                                     int32_t) {
  // The host loads scenes in request order at the next frame, so suspension and priority change nothing.
  auto op = std::make_shared<SceneHandle>();
  op->MarkProcessing();
  if (!initialized_) {
    op->Fail("package " + name_ + " not initialized");
    return op;
  }
  op->load_ = host::Scenes::Load(std::move(sceneName), mode);
  Track(op);
  work_.Start(AwaitScene(op));
  return op;
}

// Needs only the handle, which owns the host's load object, and so does not touch the package
// after the wait.
tasks::Task<> Package::AwaitScene(std::shared_ptr<SceneHandle> op) {
  co_await tasks::WaitFor(*op->load_);
  if (op->load_->succeeded()) {
    op->Succeed();
  } else {
    op->Fail("scene " + op->load_->name() + " not found");
  }
}

}  // namespace packages
