#pragma once

#include <cstdint>

namespace Match3::Util {

// A process-wide seedable random source, separate from the host's shared one. Seeded from the clock at
// start-up; SetSeed makes the sequence repeatable. The draws are defined here, not by the standard
// library's distributions, so a seed gives the same numbers everywhere.
class RandomHelper {
 public:
  RandomHelper() = delete;

  static void SetSeed(int32_t seed);
  // In [0, max); 0 when the range is empty.
  static int32_t RandomNum(int32_t max);
  // In [min, max); min when the range is empty.
  static int32_t RandomNum(int32_t min, int32_t max);
  // In [0, 1).
  static double RandomDouble();
};

}  // namespace Match3::Util
