#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// File helpers of the package layer.
namespace packages {

// The file's content; none when it cannot be read or holds more than `maxBytes`.
std::optional<std::string> ReadFileCapped(const std::string& path, size_t maxBytes);
// Writes a temporary file beside `path` and renames it over `path`, so a reader sees the old or the new
// content, never a torn one. False (no file left behind) on failure.
bool WriteFileAtomic(const std::string& path, std::string_view content);

}  // namespace packages
