/*
 * Answers distance, circle and crossing questions from dot and cross products, without keeping any
 * state. Circle tests compare squared lengths, which avoids square roots.
 */
#include "Common/Math/GeometryUtils.h"

#include <algorithm>
#include <limits>

float GeometryUtils::DistToLineSegmentSq(Vector2 A, Vector2 B, Vector2 P) {
  Vector2 nearest;
  const float a = Vector2::Dot(P - A, B - A);
  // Equal A and B give a = 0 and end here, so the division below never sees a zero-length segment.
  if (a <= 0) {
    nearest = A;
  } else {
    const float b = Vector2::Dot(A - B, P - B);
    // a + b equals the squared length of AB, so a / (a + b) is the fraction along it. For A (0,
    // 0), B (4, 0), P (1, 2): a = 4, b = 12, nearest is (1, 0) and the result is 4.
    nearest = b <= 0 ? B : A + (B - A) * a / (a + b);
  }
  return (P - nearest).SqrMagnitude();
}

bool GeometryUtils::PointInCircle(Vector2 point, Vector2 P, float radius) {
  return (point - P).SqrMagnitude() < radius * radius;
}

bool GeometryUtils::LineSegmentCircleIntersection(Vector2 A, Vector2 B, Vector2 P, float radius) {
  return DistToLineSegmentSq(A, B, P) < radius * radius;
}

bool GeometryUtils::LineIntersection(Vector2 A, Vector2 B, Vector2 C, Vector2 D) {
  float dist;
  Vector2 point;
  return LineIntersection(A, B, C, D, dist, point);
}

bool GeometryUtils::LineIntersection(Vector2 A, Vector2 B, Vector2 C, Vector2 D, float& dist,
                                     Vector2& point) {
  const float den = (B.x - A.x) * (D.y - C.y) - (B.y - A.y) * (D.x - C.x);
  point = Vector2(0, 0);
  if (den == 0) {
    dist = 0;
    return false;
  }
  // r and s are the crossing's fractions along AB and CD. A (0, 0), B (4, 0), C (1, -1), D (1, 1)
  // give den = 8, r = 0.25, s = 0.5, so the point is (1, 0) at distance 1.
  const float r = ((A.y - C.y) * (D.x - C.x) - (A.x - C.x) * (D.y - C.y)) / den;
  const float s = ((B.x - A.x) * (A.y - C.y) - (B.y - A.y) * (A.x - C.x)) / den;
  if (r > 0 && r < 1 && s > 0 && s < 1) {
    dist = Vector2::Distance(A, B) * r;
    point = A + (B - A) * r;
    return true;
  }
  dist = std::numeric_limits<float>::max();
  return false;
}

bool GeometryUtils::IsPointOnSegment(Vector2 A, Vector2 B, Vector2 P) {
  const float cross = (B.x - A.x) * (P.y - A.y) - (B.y - A.y) * (P.x - A.x);
  if (cross != 0) return false;
  return P.x >= std::min(A.x, B.x) && P.x <= std::max(A.x, B.x) && P.y >= std::min(A.y, B.y) &&
         P.y <= std::max(A.y, B.y);
}
