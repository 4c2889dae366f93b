/*
 * Draws from a seeded generator and checks that the same seed repeats the same sequence, that
 * values stay in half-open ranges, and what empty, reversed and very wide ranges give. The
 * generator is reached through static calls and has no instance to recreate, so each test sets the
 * seed itself before drawing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Common/Utils/RandomHelper.h"

namespace {

using Match3::Util::RandomHelper;

TEST(RandomHelper, SeedRepeatsTheSequenceWithinRange) {
  auto draw = [] {
    std::vector<double> out;
    for (int i = 0; i < 200; ++i) {
      const int32_t a = RandomHelper::RandomNum(10);
      const int32_t b = RandomHelper::RandomNum(-5, 5);
      const double d = RandomHelper::RandomDouble();
      EXPECT_TRUE(a >= 0 && a < 10) << a;
      EXPECT_TRUE(b >= -5 && b < 5) << b;
      EXPECT_TRUE(d >= 0 && d < 1) << d;
      out.insert(out.end(), {double(a), double(b), d});
    }
    return out;
  };
  RandomHelper::SetSeed(42);
  const std::vector<double> first = draw();
  RandomHelper::SetSeed(42);
  EXPECT_EQ(draw(), first);
  RandomHelper::SetSeed(43);
  EXPECT_NE(draw(), first);
}

TEST(RandomHelper, EmptyAndWideRanges) {
  RandomHelper::SetSeed(1);
  EXPECT_EQ(RandomHelper::RandomNum(0), 0);
  EXPECT_EQ(RandomHelper::RandomNum(-3), 0);
  EXPECT_EQ(RandomHelper::RandomNum(7, 7), 7);
  EXPECT_EQ(RandomHelper::RandomNum(9, 2), 9);
  bool negative = false, positive = false;
  for (int i = 0; i < 100; ++i) {
    // This span is 4294967295 wide and does not fit in int32_t, so values of both signs show that
    // the width was not cut down.
    const int32_t v = RandomHelper::RandomNum(INT32_MIN, INT32_MAX);
    EXPECT_LT(v, INT32_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

}  // namespace
