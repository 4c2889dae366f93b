/*
 * Reads whole files under a size cap, and replaces files by writing a temporary one and renaming
 * it.
 */
#include "platform/packages/PackageFiles.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace packages {

std::optional<std::string> ReadFileCapped(const std::string& path, size_t maxBytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string out;
  char buffer[1 << 16];
  while (in) {
    in.read(buffer, sizeof buffer);
    std::streamsize got = in.gcount();
    if (got <= 0) break;
    // Tested before appending, so the result never outgrows the cap: with a cap of 256, a file of
    // 256 bytes is returned and one of 257 is refused.
    if (out.size() + static_cast<size_t>(got) > maxBytes) return std::nullopt;
    out.append(buffer, static_cast<size_t>(got));
  }
  if (in.bad()) return std::nullopt;
  return out;
}

bool WriteFileAtomic(const std::string& path, std::string_view content) {
  static std::atomic<unsigned> counter{0};
  // The process id and counter keep concurrent writers apart, and staying in the same folder keeps
  // the rename within one file system.
  std::string temp = path + ".part" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Brings buffered write errors out before the rename can replace the old content.
    out.flush();
    if (!out) {
      out.close();
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace packages
