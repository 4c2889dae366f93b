#pragma once

#include <cstdint>

namespace host {

// The host's shared random numbers, for code that wants "some" randomness (never the board streams).
// Seeded from the system at start-up; InitState makes the sequence repeatable. The draws are defined
// here, not by the standard library's distributions, so a seed gives the same numbers everywhere.
class Random {
 public:
  Random() = delete;

  static void InitState(uint32_t seed);
  // In [0, 1], both ends included.
  static float Value();
  // In [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
  // In [min, max], both ends included (the ends may come in either order).
  static float Range(float min, float max);
};

}  // namespace host
