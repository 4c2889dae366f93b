#pragma once

#include <span>
#include <vector>

#include "platform/host/HostMath.h"

// Bezier curves of any degree for moving user-interface objects. Evaluation reuses two point lists kept
// by the class, so it allocates nothing once they have grown; main thread only.
class UIBezierHelper {
 public:
  UIBezierHelper() = delete;
  using Vector3 = host::Vector3;

  // The curve of `sourcePoints` (degree = count - 1) at `t`; the point itself for one point. An empty
  // list fails with std::out_of_range.
  static Vector3 GetBezierPoint(float t, std::span<const Vector3> sourcePoints);
  // De Casteljau's reduction of `curPoints` with `resultPoint` as the second list; both are overwritten.
  static Vector3 GetBezierPointByCache(float t, std::vector<Vector3>& curPoints,
                                       std::vector<Vector3>& resultPoint);
  // The length of the ten-segment polyline through the curve at t = 0, 0.1, ..., 1; 0 below two points.
  static float CalculateBezierLength(std::span<const Vector3> p);

 private:
  static std::vector<Vector3> m_pointCache1;
  static std::vector<Vector3> m_pointCache2;
};
