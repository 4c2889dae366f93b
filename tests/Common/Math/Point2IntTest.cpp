/*
 * Checks that Point2Int compares and hashes by both coordinates in order, and converts implicitly
 * to and from the host's integer vector.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "Common/Math/Point2Int.h"

namespace {

TEST(Point2Int, ValueEqualityHashAndHostConversion) {
  EXPECT_EQ(Point2Int(1, 2), Point2Int(1, 2));
  EXPECT_NE(Point2Int(1, 2), Point2Int(2, 1));
  // The third entry repeats the first and is dropped.
  std::unordered_set<Point2Int> set{{1, 2}, {2, 1}, {1, 2}};
  EXPECT_EQ(set.size(), 2u);
  EXPECT_NE(std::hash<Point2Int>{}({1, 2}), std::hash<Point2Int>{}({2, 1}));

  const host::Vector2Int v = Point2Int(-3, 7);
  EXPECT_EQ(v, host::Vector2Int(-3, 7));
  const Point2Int back = host::Vector2Int(5, -6);
  EXPECT_EQ(back, Point2Int(5, -6));
}

}  // namespace
