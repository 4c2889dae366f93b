#pragma once

#include "platform/host/HostMath.h"

// Small 2D geometry tests on float vectors.
class GeometryUtils {
 public:
  GeometryUtils() = delete;
  using Vector2 = host::Vector2;

  // Squared distance from P to the segment AB.
  static float DistToLineSegmentSq(Vector2 A, Vector2 B, Vector2 P);
  // Squared distance strictly below radius squared.
  static bool PointInCircle(Vector2 point, Vector2 P, float radius);
  // Whether the segment AB passes through the circle of centre P (strictly inside).
  static bool LineSegmentCircleIntersection(Vector2 A, Vector2 B, Vector2 P, float radius);
  // Whether AB and CD cross strictly inside both; touching at an end is no crossing.
  static bool LineIntersection(Vector2 A, Vector2 B, Vector2 C, Vector2 D);
  // The same; on a crossing also the distance from A and the point. Without one, `point` is (0, 0) and
  // `dist` is 0 for parallel segments, else the largest finite float.
  static bool LineIntersection(Vector2 A, Vector2 B, Vector2 C, Vector2 D, float& dist, Vector2& point);
  // P exactly collinear with A and B and inside the rectangle they span, edges included.
  static bool IsPointOnSegment(Vector2 A, Vector2 B, Vector2 P);
};
