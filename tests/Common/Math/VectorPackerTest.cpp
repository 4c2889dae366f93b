/*
 * Checks that two, three or four components share 24 bits of a float, the first in the lowest
 * bits. A float holds such integers exactly, so results are compared without tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Common/Math/VectorPacker.h"

namespace {

TEST(VectorPacker, PacksClampedComponents) {
  struct Case {
    float packed;
    float expected;
  };
  const float nan = std::nanf("");
  // Fractions are cut: 0.5 * 4095 = 2047.5 becomes 2047. Out-of-range input is clamped and NaN
  // counts as 0.
  for (const Case& c : {
           Case{VectorPacker::ToFloat(1, 1), 16777215},
           Case{VectorPacker::ToFloat(0.5f, 0), 2047},
           Case{VectorPacker::ToFloat(0, 1), 4095 * 4096},
           Case{VectorPacker::ToFloat(1, 0, 0), 255},
           Case{VectorPacker::ToFloat(0, 0, 1), 16711680},
           Case{VectorPacker::ToFloat(-3, 2, 0.5f), 127 * 65536 + 255 * 256},
           Case{VectorPacker::ToFloat(1, 0, 0, 0), 63},
           Case{VectorPacker::ToFloat(0, 0, 0, 1), 63 * 262144},
           Case{VectorPacker::ToFloat(host::Vector4{1, 1, 1, 1}), 16777215},
           Case{VectorPacker::ToFloat(nan, 1), 4095 * 4096},
       }) {
    EXPECT_EQ(c.packed, c.expected);
  }
}

}  // namespace
