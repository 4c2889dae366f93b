/*
 * Builds file paths as text, without consulting the disk. GetPersistentPath lets an absolute path
 * replace the folder, while the contained forms first fold the path to plain segments and give
 * null if it would climb out. A folded path never begins with a slash, so the final Combine cannot
 * drop the folder.
 */
#include "Common/Platform/PersistentHelper.h"

#include <vector>

#include "Common/Platform/FileSystem.h"

namespace Match3 {

std::string PersistentHelper::GetPersistentPath(std::string_view path) {
  return Combine(FileSystem::PersistentDataPath(), path);
}

std::string PersistentHelper::ConvertToWWWPath(std::string_view path) { return std::string(path); }

std::optional<std::string> PersistentHelper::GetContainedPersistentPath(std::string_view path) {
  return ContainedPath(FileSystem::PersistentDataPath(), path);
}

std::optional<std::string> PersistentHelper::ContainedPath(std::string_view folder, std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return std::nullopt;
  std::vector<std::string_view> parts;
  size_t start = 0;
  // The bound includes path.size(), so a trailing slash yields one last empty part, which is
  // skipped. For example, "a/./b//../c" pushes a and b, pops b, pushes c and becomes "a/c".
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part == "..") {
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  // A path such as "a/.." folds to nothing and is refused, so the folder itself is never returned.
  if (parts.empty()) return std::nullopt;
  std::string relative;
  for (std::string_view part : parts) {
    if (!relative.empty()) relative += '/';
    relative.append(part);
  }
  return Combine(folder, relative);
}

std::string PersistentHelper::Combine(std::string_view a, std::string_view b) {
  if (b.empty()) return std::string(a);
  if (a.empty() || b.front() == '/') return std::string(b);
  std::string out(a);
  if (out.back() != '/') out += '/';
  out.append(b);
  return out;
}

}  // namespace Match3
