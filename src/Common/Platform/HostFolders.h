#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the foundation's file and key services need of the host, in one place.
namespace Match3::HostFolders {

std::string PersistentDataPath();
std::string StreamingAssetsPath();
// A resource built into the application (never one from a downloaded package).
std::optional<std::vector<uint8_t>> BuiltInResource(std::string_view name);

}  // namespace Match3::HostFolders
