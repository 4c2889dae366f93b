#pragma once

#include <cstdint>

namespace MatchThree {

// 32-bit sums and differences with two's-complement wrap-around: counters and targets that come from
// level text or configuration wrap instead of overflowing.
constexpr int32_t wrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

constexpr int32_t wrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace MatchThree
