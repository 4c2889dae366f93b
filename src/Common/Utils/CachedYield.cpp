/*
 * Hands out wait objects that callers share instead of making one for each wait. The two untimed
 * kinds are function-local statics returned by reference. The timed kinds each go through their
 * own cache, which turns the seconds into an integer key, returns the stored object on a hit, and
 * makes and stores one on a miss.
 */
#include "Common/Utils/CachedYield.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace Match3::Util {
namespace {

// Keys are the seconds' bit patterns with -0 folded into 0 and every NaN into one, so equal numbers
// share an entry and a NaN cannot add entries that are never found again.
uint32_t KeyOf(float seconds) {
  if (seconds == 0) return 0;
  if (std::isnan(seconds)) return 0x7FC00000u;
  return std::bit_cast<uint32_t>(seconds);
}

template <class Wait>
class Cache {
 public:
  std::shared_ptr<const Wait> Get(float seconds) {
    const uint32_t key = KeyOf(seconds);
    if (auto it = map_.find(key); it != map_.end()) return it->second;
    // Clearing drops only the map's own references, so waits that callers still hold stay alive.
    // With 128 entries stored, a miss for another value leaves the map with just that one.
    if (map_.size() >= static_cast<size_t>(CachedYield::MaxCacheSize)) map_.clear();
    auto wait = std::make_shared<const Wait>(Wait{seconds});
    map_.emplace(key, wait);
    return wait;
  }

 private:
  std::unordered_map<uint32_t, std::shared_ptr<const Wait>> map_ = MakeMap();
  static std::unordered_map<uint32_t, std::shared_ptr<const Wait>> MakeMap() {
    std::unordered_map<uint32_t, std::shared_ptr<const Wait>> m;
    // Room for the full count is reserved up front, so inserts need no rehash.
    m.reserve(CachedYield::MaxCacheSize);
    return m;
  }
};

Cache<tasks::WaitForSeconds>& Seconds() {
  static Cache<tasks::WaitForSeconds> cache;
  return cache;
}
Cache<tasks::WaitForSecondsRealtime>& SecondsRealtime() {
  static Cache<tasks::WaitForSecondsRealtime> cache;
  return cache;
}

}  // namespace

const tasks::WaitForEndOfFrame& CachedYield::WaitForEndOfFrame() {
  static const tasks::WaitForEndOfFrame endOfFrame;
  return endOfFrame;
}

const tasks::WaitForFixedUpdate& CachedYield::WaitForFixedUpdate() {
  static const tasks::WaitForFixedUpdate fixedUpdate;
  return fixedUpdate;
}

std::shared_ptr<const tasks::WaitForSeconds> CachedYield::WaitForSeconds(float seconds) {
  return Seconds().Get(seconds);
}

std::shared_ptr<const tasks::WaitForSecondsRealtime> CachedYield::WaitForSecondsRealtime(float seconds) {
  return SecondsRealtime().Get(seconds);
}

}  // namespace Match3::Util
