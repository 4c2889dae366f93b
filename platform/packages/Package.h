#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/Scenes.h"
#include "platform/http/HttpClient.h"
#include "platform/packages/PackageFormat.h"
#include "platform/packages/PackageOperation.h"
#include "platform/tasks/TaskOwner.h"

namespace packages {

class Downloader;

enum class PlayMode : int32_t { EditorSimulation = 0, Offline = 1, Host = 2, Web = 3 };

// "EditorSimulation", "Offline", "Host", "Web"; "Unknown" for other values.
const char* PlayModeName(PlayMode mode);

// Where remote files come from: a file's address is the main address, "/" and the file name; the
// fallback address is tried when the main one fails.
struct RemoteServices {
  std::string mainUrl;
  std::string fallbackUrl;
  std::string FileUrl(std::string_view fileName) const { return mainUrl + "/" + std::string(fileName); }
  std::string FallbackFileUrl(std::string_view fileName) const {
    return fallbackUrl + "/" + std::string(fileName);
  }
};

// The files built into the application (<built-in root>/<package>/).
struct BuiltinFileSystem {
  // Also keep a copy of the built-in manifest in the cache.
  bool copyBuiltinManifest = false;
};

// The device cache (<cache root>/<package>/), filled from the remote services.
struct CacheFileSystem {
  RemoteServices remote;
};

// How a package is initialised. Build with the functions below.
struct InitializeParameters {
  PlayMode mode = PlayMode::Offline;
  std::string editorRoot;                    // EditorSimulation: the folder of the simulated build
  std::optional<BuiltinFileSystem> builtin;  // Offline (always) and Host (optional)
  std::optional<CacheFileSystem> cache;      // Host

  static InitializeParameters EditorSimulation(std::string simulatedBuildRoot);
  static InitializeParameters Offline(BuiltinFileSystem builtin = {});
  static InitializeParameters Host(CacheFileSystem cache, std::optional<BuiltinFileSystem> builtin);
  // Files come from the settings' web server address.
  static InitializeParameters Web();
};

// The newest version the package's source offers.
class VersionRequest final : public Operation {
 public:
  const std::string& PackageVersion() const { return version_; }

 private:
  friend class Package;
  std::string version_;
};

// A loaded byte asset; its bytes were checked against the manifest just before they were handed over.
class BytesHandle final : public Operation {
 public:
  const std::string& AssetName() const { return name_; }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  // Lets the bytes go; the handle stays valid and empty.
  void Release();

 private:
  friend class Package;
  std::string name_;
  std::vector<uint8_t> bytes_;
};

// A scene load from the package.
class SceneHandle final : public Operation {
 public:
  host::Scene* Scene() const { return load_ ? load_->scene() : nullptr; }

 private:
  friend class Package;
  std::shared_ptr<host::SceneLoad> load_;
};

// One resource package: its source (by play mode), its active manifest and its files. Every request
// returns an operation that the caller awaits; failures are the operation's status and error, never an
// exception. Main thread only.
class Package : public std::enable_shared_from_this<Package> {
 public:
  explicit Package(std::string name);
  ~Package();
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  const std::string& PackageName() const { return name_; }
  bool IsInitialized() const { return initialized_; }
  PlayMode Mode() const { return params_.mode; }

  // Sets the package up for a play mode; an initialised package is set up again (its running requests
  // fail). Fails for a bad package name, a missing or tampered built-in package (offline), or a cache
  // folder that cannot be made.
  std::shared_ptr<Operation> Initialize(InitializeParameters parameters);

  // Asks the source for the newest version; `appendTimeTicks` adds a time stamp so that no cache between
  // answers. `timeoutSeconds` of 0 or less waits without limit.
  std::shared_ptr<VersionRequest> RequestPackageVersion(bool appendTimeTicks = true,
                                                        double timeoutSeconds = 60);
  // Makes the manifest of `version` the active one: from the cache, the built-in files or the source,
  // signature checked (not in editor simulation).
  std::shared_ptr<Operation> UpdatePackageManifest(std::string version, double timeoutSeconds = 60);
  // The active manifest's version; empty when none.
  std::string GetPackageVersion() const;
  const Manifest* ActiveManifest() const { return active_ ? &*active_ : nullptr; }

  // A downloader of every file of the active manifest that the device has neither cached nor built in.
  // Always made; without an active manifest, or outside host mode, it has nothing to download.
  std::shared_ptr<Downloader> CreateResourceDownloader(int32_t maxConcurrent, int32_t failedTryAgain,
                                                       double timeoutSeconds = 60);
  // Removes cached files and manifests that neither the active manifest nor the cached, signature-checked
  // manifests of `keepVersions` use, and leftover partial downloads. Fails without an active manifest
  // (nothing removed).
  std::shared_ptr<Operation> ClearUnusedCacheFiles(const std::vector<std::string>& keepVersions = {});
  // Stops everything the package runs (running requests fail) and forgets its set-up.
  std::shared_ptr<Operation> DestroyAsync();

  // Loads an asset of the active manifest as bytes, checking size and SHA-256 first.
  std::shared_ptr<BytesHandle> LoadRawFileAsync(std::string assetName);
  // Loads a scene (scenes are made by the host's registered builders) once the package is initialised.
  std::shared_ptr<SceneHandle> LoadSceneAsync(std::string sceneName,
                                              host::LoadSceneMode mode = host::LoadSceneMode::Single,
                                              bool suspendLoad = false, int32_t priority = 0);

  // Layer internals.
  std::string CacheFolder() const;
  std::string CacheFilePath(std::string_view sha256) const;
  std::string BuiltinFolder() const;
  // Whether the device holds the file without a download (cached with its size, or built in).
  bool HasLocalCopy(const ManifestFile& file) const;
  const std::optional<CacheFileSystem>& Cache() const { return params_.cache; }

 private:
  void Reset();
  // The remote side of host and web modes.
  RemoteServices Remote() const;
  std::optional<Manifest> LoadLocalManifest(const std::string& folder, std::string version, bool verify,
                                            std::string* error) const;
  std::optional<std::vector<uint8_t>> ReadVerified(const ManifestFile& file, std::string* error);
  static tasks::Task<std::shared_ptr<http::Transfer>> Fetch(RemoteServices remote, std::string fileName,
                                                            std::string query, double timeoutSeconds,
                                                            size_t maxBytes);
  static tasks::Task<> FetchVersion(Package* self, std::shared_ptr<VersionRequest> op, std::string query,
                                    double timeoutSeconds);
  static tasks::Task<> FetchManifest(Package* self, std::shared_ptr<Operation> op, std::string version,
                                     double timeoutSeconds);
  static tasks::Task<> FetchFile(Package* self, std::shared_ptr<BytesHandle> op, ManifestFile file);
  static tasks::Task<> AwaitScene(std::shared_ptr<SceneHandle> op);
  void Track(const std::shared_ptr<Operation>& operation);
  std::shared_ptr<Operation> Finished(std::shared_ptr<Operation> op, std::string error);

  std::string name_;
  InitializeParameters params_;
  bool initialized_ = false;
  std::optional<Manifest> builtin_;
  std::optional<Manifest> active_;
  std::vector<std::weak_ptr<Operation>> running_;
  std::vector<std::weak_ptr<Downloader>> downloaders_;
  tasks::TaskOwner work_;
};

}  // namespace packages
