/*
 * Looks a name up in a process-wide map and asks the host for its hash only on a miss, keeping the
 * answer for later calls; entries are not removed.
 */
#include "Common/Utils/CachedAnimation.h"

#include <string>
#include <unordered_map>

#include "platform/host/Animator.h"

namespace Match3::Util {
namespace {

// The transparent hash, together with equal_to<>, lets find take the string_view itself, so a hit
// builds no std::string.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>>& Hashes() {
  static std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>> hashes;
  return hashes;
}

}  // namespace

int32_t CachedAnimation::AnimatorStringToHash(std::string_view name) {
  auto& hashes = Hashes();
  if (auto it = hashes.find(name); it != hashes.end()) return it->second;
  const int32_t hash = host::Animator::StringToHash(name);
  hashes.emplace(std::string(name), hash);
  return hash;
}

}  // namespace Match3::Util
