#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/packages/Package.h"
#include "platform/packages/PackageOperation.h"

namespace packages {

class Downloader;

// Settings of the package layer.
struct Settings {
  // The built-in packages' folder; empty: <streaming-assets path>/<DefaultBuiltinFolderName()>.
  std::string builtinRoot;
  // Editor simulation's simulated builds, one folder per package; empty: <streaming-assets
  // path>/SimulatedBuild.
  std::string simulatedBuildRoot;
  // The device cache's folder; empty: <persistent data path>/PackageCache.
  std::string cacheRoot;
  // Web play mode's server address (http or https).
  std::string webServerUrl;
  // The Ed25519 key (64 hexadecimal digits) every manifest outside editor simulation must be signed
  // with. Empty: no manifest verifies, so only editor simulation works.
  std::string manifestPublicKey;
};

// The resource package manager: the packages by name, and the operation system that moves custom
// operations and downloads along once per frame (a host frame service). Main thread only.
class Manager {
 public:
  Manager() = delete;

  // Turns the manager on (idempotent).
  static void Initialize();
  static bool IsInitialized();
  // Forgets every package and operation and turns the manager off.
  static void Destroy();

  static const Settings& GetSettings();
  static void SetSettings(Settings settings);
  // "Packages".
  static const char* DefaultBuiltinFolderName();
  static std::string BuiltinRoot();
  static std::string CacheRoot();
  // <simulated build root>/<package>.
  static std::string SimulatedBuildFolder(std::string_view package);

  // None when the manager holds no package of that name.
  static std::shared_ptr<Package> GetPackage(std::string_view name);
  // The package of that name, made when absent.
  static std::shared_ptr<Package> CreatePackage(std::string_view name);
  static bool ContainsPackage(std::string_view name);
  // Forgets the package (holders keep their reference); false when it is not held.
  static bool RemovePackage(std::string_view name);

  // Starts a custom operation (OnStart at once) and updates it once per frame until it ends. An
  // operation already started is not started again.
  static void StartOperation(std::shared_ptr<CustomOperation> operation);

  // Layer internals: downloads moved along once per frame while they run.
  static void Watch(std::shared_ptr<Downloader> downloader);
  // The once-per-frame step (the frame service calls it).
  static void Update();

  // Back to the start-up state, with default settings; for tests.
  static void ResetForTests();
};

}  // namespace packages
