#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Loads code modules into the running program at run time, and keeps supplementary metadata for modules
// that are built into the application. A module is a shared object given as bytes: its SHA-256 is checked
// against the expected one, the bytes go to a sealed in-memory file, and that file is opened with every
// symbol resolved at once and made visible to the modules loaded after it (so a module may use the ones
// before it, never one after it). A loaded module stays for the whole process, and so does its file
// descriptor: a reused descriptor number would make the system loader hand back the earlier module.
// Metadata is parsed and recorded, never run. Main thread only.
namespace modules {

class ModuleLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How supplementary metadata relates to the built-in module it describes.
enum class MetadataMode : int32_t {
  // The metadata describes exactly what the built-in module was compiled with.
  Consistent = 0,
  // The metadata may describe more than the built-in module was compiled with.
  SuperSet = 1,
};

enum class MetadataResult : int32_t {
  Ok = 0,
  // The bytes are not a metadata image (bad magic, version, lengths or trailing bytes).
  BadImageFormat = 1,
  // Metadata for this module was recorded before; nothing changes.
  AlreadyLoaded = 2,
  // An unknown mode value.
  InvalidMode = 3,
};

const char* ToString(MetadataMode mode);
const char* ToString(MetadataResult result);

// One module's supplementary metadata: the module's name and the generic forms it supplies.
struct ModuleMetadata {
  std::string module;
  std::vector<std::string> entries;
  MetadataMode mode = MetadataMode::SuperSet;

  // The image format: "M3MD", version byte 1, u16 name length, name, u32 entry count, then per entry a u16
  // length and the text; little-endian, nothing after the last entry.
  std::vector<uint8_t> Encode() const;
  // False for anything that is not exactly one image.
  static bool Decode(std::span<const uint8_t> bytes, ModuleMetadata& out);
};

class ModuleLoader {
 public:
  ModuleLoader() = delete;

  // Parses and records metadata for a built-in module.
  static MetadataResult LoadSupplementaryMetadata(std::span<const uint8_t> bytes, MetadataMode mode);
  static const ModuleMetadata* FindMetadata(std::string_view module);

  // Loads the module `name` from its bytes when their SHA-256 (hex, either case) equals `expectedSha256`.
  // Throws ModuleLoadError for an empty or already loaded name, a hash mismatch, or a module the system
  // loader refuses (not a shared object, or a symbol that no module loaded so far defines).
  static void LoadModule(std::string_view name, std::span<const uint8_t> bytes,
                         std::string_view expectedSha256);
  static bool IsLoaded(std::string_view name);
  // Names in load order.
  static std::vector<std::string> LoadedModules();
  // A symbol of a loaded module, or null.
  static void* FindSymbol(std::string_view module, const char* symbol);

  // Forgets the metadata (loaded modules cannot be taken out of a process). For tests.
  static void ResetMetadataForTests();
};

}  // namespace modules
