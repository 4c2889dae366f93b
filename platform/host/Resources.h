#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// A resource file's content.
struct TextAsset {
  std::string name;
  std::vector<uint8_t> bytes;
  std::string text() const { return std::string(bytes.begin(), bytes.end()); }
};

// Resources built into the application, loaded by name from one folder. A name is a path below the
// folder without the file's extension ("PublicKey", "ui/Logo"): a file named exactly so wins, otherwise
// the first file of that stem by extension in byte order ("x.bytes" before "x.json"). Names that could
// leave the folder (absolute, "..", empty parts, back-slashes, NUL) find nothing, and so does a file
// whose real location is outside the folder.
class Resources {
 public:
  Resources() = delete;

  // ./Resources until set.
  static const std::string& Root();
  static void SetRoot(std::string folder);

  static std::optional<TextAsset> Load(std::string_view name);
  static bool Exists(std::string_view name);

  static void Reset();
};

}  // namespace host
