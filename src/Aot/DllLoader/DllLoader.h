#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tasks/Task.h"

namespace velmora::game::aot {

// What the module load reads, as settings; the defaults are the names of the desktop host build.
struct DllLoaderSettings {
  // The resource package that carries the modules' bytes.
  std::string packageName = "DefaultPackage";
  // Built-in modules that get supplementary metadata, in order.
  std::vector<std::string> metadataModules;
  // Game modules to load, in order: each after the ones it uses. The first is the main game module.
  std::vector<std::string> gameModules;
};

// Loads the game modules from the resource package during the boot: first the supplementary metadata of
// the built-in modules, then the game modules one after another. Each module's bytes are checked against
// the package's signed manifest when they are read, and again, by the module loader, just before they are
// loaded. Main thread only.
class DllLoader {
 public:
  DllLoader() = delete;

  static DllLoaderSettings DefaultSettings();
  static const DllLoaderSettings& Settings();
  static void ApplySettings(DllLoaderSettings settings);

  // The whole load. Fails, leaving the modules loaded so far in place, when the package is not available,
  // an asset is missing or does not match the manifest, or a game module cannot be loaded. A metadata
  // load that reports a failure is only logged. The outcome goes to the resource patch's records, so a
  // server version whose modules fail is not used again.
  static tasks::Task<> Load();

 private:
  static tasks::Task<> LoadAll();
  static tasks::Task<> LoadMetadataForAOTAssemblies();
  static tasks::Task<std::vector<uint8_t>> ReadDllBytes(std::string name);
};

}  // namespace velmora::game::aot
