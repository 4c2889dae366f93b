/*
 * Checks plane geometry on segments and circles with small whole-number figures. Distances are
 * compared squared, and circle tests are strict, so a point exactly on the rim is outside. The
 * crossing test also writes a distance and a point through references, and these are set even when
 * it returns false.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Common/Math/GeometryUtils.h"

namespace {

using host::Vector2;

TEST(GeometryUtils, DistanceToSegmentAndCircles) {
  const Vector2 A(0, 0), B(10, 0);
  struct Case {
    Vector2 P;
    float expected;
  };
  // Beside the segment the distance is perpendicular: 3 squared is 9. Beyond an end it runs to
  // that end, so (-3, 4) gives 9 + 16 = 25.
  for (const Case& c : {Case{{5, 3}, 9}, Case{{-3, 4}, 25}, Case{{13, -4}, 25}, Case{{10, 0}, 0}}) {
    EXPECT_FLOAT_EQ(GeometryUtils::DistToLineSegmentSq(A, B, c.P), c.expected) << c.P.x << "," << c.P.y;
  }
  EXPECT_FLOAT_EQ(GeometryUtils::DistToLineSegmentSq(A, A, Vector2(3, 4)), 25);  // a point segment

  EXPECT_FALSE(GeometryUtils::LineSegmentCircleIntersection(A, B, Vector2(5, 3), 3));  // 9 is not below 9
  // 3.1 squared is 9.61, just above the squared distance of 9.
  EXPECT_TRUE(GeometryUtils::LineSegmentCircleIntersection(A, B, Vector2(5, 3), 3.1f));
  EXPECT_FALSE(GeometryUtils::PointInCircle(Vector2(3, 4), Vector2(0, 0), 5));
  EXPECT_TRUE(GeometryUtils::PointInCircle(Vector2(3, 4), Vector2(0, 0), 5.01f));
}

TEST(GeometryUtils, SegmentCrossings) {
  // Starting values that no result below equals show that the outputs are really written.
  float dist = -1;
  Vector2 point(9, 9);
  EXPECT_TRUE(GeometryUtils::LineIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}, dist, point));
  EXPECT_EQ(point, Vector2(1, 1));
  // The distance runs from the start of the first segment, (0, 0), to the crossing at (1, 1).
  EXPECT_FLOAT_EQ(dist, std::sqrt(2.0f));
  EXPECT_TRUE(GeometryUtils::LineIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}));

  // Touching at an end is no crossing.
  EXPECT_FALSE(GeometryUtils::LineIntersection({0, 0}, {1, 1}, {1, 1}, {2, 0}, dist, point));
  EXPECT_EQ(dist, std::numeric_limits<float>::max());
  EXPECT_EQ(point, Vector2(0, 0));
  // Crossing lines whose segments do not reach each other.
  EXPECT_FALSE(GeometryUtils::LineIntersection({0, 0}, {1, 1}, {0, 4}, {4, 0}));
  // Parallel segments.
  point = Vector2(9, 9);
  EXPECT_FALSE(GeometryUtils::LineIntersection({0, 0}, {2, 0}, {0, 1}, {2, 1}, dist, point));
  // Parallel segments give 0 here, while the miss above gave the largest float, so the return
  // value is what tells a hit from a miss.
  EXPECT_EQ(dist, 0);
  EXPECT_EQ(point, Vector2(0, 0));
}

TEST(GeometryUtils, PointOnSegment) {
  struct Case {
    Vector2 A, B, P;
    bool expected;
  };
  // Both ends count as on the segment and its direction does not matter. Points on the same line
  // but past an end fail, as does one 0.001 off it.
  for (const Case& c : {Case{{0, 0}, {4, 4}, {2, 2}, true}, Case{{0, 0}, {4, 4}, {5, 5}, false},
                        Case{{0, 0}, {4, 4}, {4, 4}, true}, Case{{0, 0}, {4, 4}, {0, 0}, true},
                        Case{{4, 4}, {0, 0}, {1, 1}, true}, Case{{0, 0}, {4, 4}, {2, 2.001f}, false},
                        Case{{0, 0}, {4, 0}, {-1, 0}, false}}) {
    EXPECT_EQ(GeometryUtils::IsPointOnSegment(c.A, c.B, c.P), c.expected) << c.P.x << "," << c.P.y;
  }
}

}  // namespace
