/*
 * Answers the host queries with fixed relative folder names and reports no built-in resource for
 * any name.
 */
#include "Common/Platform/HostFolders.h"

namespace Match3::HostFolders {

std::string PersistentDataPath() { return "persistent"; }
std::string StreamingAssetsPath() { return "StreamingAssets"; }
std::optional<std::vector<uint8_t>> BuiltInResource(std::string_view) { return std::nullopt; }

}  // namespace Match3::HostFolders
