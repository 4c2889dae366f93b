#include "Common/Utils/CollectionUtils.h"

#include <algorithm>
#include <limits>

int CollectionUtils::RandomByWeight(std::span<const int32_t> weights) {
  int64_t total = 0;
  for (int32_t w : weights) total += w;
  const int last = static_cast<int>(weights.size()) - 1;
  if (total <= 0) return last;
  // The host draws 32-bit numbers; a larger total draws from its first 2^31 - 1 units.
  const auto bound = static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
  const int64_t r = host::Random::Range(0, bound);
  int64_t running = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    running += weights[i];
    if (running > r) return static_cast<int>(i);
  }
  return last;
}
