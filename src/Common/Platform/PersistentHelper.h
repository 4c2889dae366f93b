#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Match3 {

class PersistentHelper {
 public:
  PersistentHelper() = delete;

  // `path` joined to the persistent-data folder; an absolute `path` replaces the folder.
  static std::string GetPersistentPath(std::string_view path);
  static std::string ConvertToWWWPath(std::string_view path);

  // For paths made from outside data (server replies, downloaded lists): `path` joined to the
  // persistent-data folder only when it stays inside it, else null. Absolute paths, ".." that climbs
  // above the folder, and NUL characters are refused; "." and repeated separators are folded.
  static std::optional<std::string> GetContainedPersistentPath(std::string_view path);
  // The same rule below any folder.
  static std::optional<std::string> ContainedPath(std::string_view folder, std::string_view path);

  // Path joining: `b` after `a` with one separator; an empty part gives the other, an absolute `b` wins.
  static std::string Combine(std::string_view a, std::string_view b);
};

}  // namespace Match3
