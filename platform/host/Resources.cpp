/*
 * Turns a resource name into a file below one folder and reads that file whole. Load and Exists
 * both go through Resolve, which rejects names by their spelling, then looks for a file, then
 * checks where it really lies. The folder is one value for the whole process and no lookup is
 * cached, so a new root counts from the next call.
 */
#include "platform/host/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

namespace host {
namespace fs = std::filesystem;
namespace {

std::string& RootFolder() {
  static std::string root = "Resources";
  return root;
}

// For "ui//Logo" the second part is empty, so the name is refused. After the last part, start is
// one past the size, which ends the loop.
bool SafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

bool Inside(const fs::path& file, const fs::path& root) {
  std::error_code ec;
  fs::path real = fs::weakly_canonical(file, ec);
  if (ec) return false;
  fs::path base = fs::weakly_canonical(root, ec);
  if (ec) return false;
  // Compares path elements, not text, so /data/res2/x is not inside /data/res. Reaching base.end()
  // means the whole root matched.
  auto [r, b] = std::mismatch(real.begin(), real.end(), base.begin(), base.end());
  return b == base.end();
}

std::optional<fs::path> Resolve(std::string_view name) {
  if (!SafeName(name)) return std::nullopt;
  fs::path root(RootFolder());
  fs::path wanted = root / fs::path(std::string(name));
  fs::path dir = wanted.parent_path();
  std::string stem = wanted.filename().string();
  std::error_code ec;
  // An exact file that really lies outside ends the search; files of the same stem are not tried.
  if (fs::is_regular_file(wanted, ec)) return Inside(wanted, root) ? std::optional(wanted) : std::nullopt;
  std::vector<fs::path> candidates;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    // Only the last extension is dropped: "a.b.txt" answers to "a.b", not to "a".
    if (p.stem().string() == stem && p.has_extension() && fs::is_regular_file(p, ec)) candidates.push_back(p);
  }
  std::sort(candidates.begin(), candidates.end(), [](const fs::path& a, const fs::path& b) {
    return a.filename().string() < b.filename().string();
  });
  for (const fs::path& p : candidates) {
    if (Inside(p, root)) return p;
  }
  return std::nullopt;
}

}  // namespace

const std::string& Resources::Root() { return RootFolder(); }
void Resources::SetRoot(std::string folder) { RootFolder() = std::move(folder); }

std::optional<TextAsset> Resources::Load(std::string_view name) {
  std::optional<fs::path> path = Resolve(name);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  TextAsset asset;
  asset.name = fs::path(std::string(name)).filename().string();
  asset.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return asset;
}

bool Resources::Exists(std::string_view name) { return Resolve(name).has_value(); }

void Resources::Reset() { RootFolder() = "Resources"; }

}  // namespace host
