#pragma once

#include <functional>
#include <span>
#include <vector>

#include "platform/host/HostMath.h"
#include "platform/host/SceneObject.h"
#include "platform/tween/Tween.h"

// Bezier curves of any degree for moving user-interface objects. Evaluation reuses two point lists kept
// by the class, so it allocates nothing once they have grown; main thread only.
class UIBezierHelper {
 public:
  UIBezierHelper() = delete;
  using Vector3 = host::Vector3;

  // A tween that drives t from 0 to 1 over `time` seconds with `easeType`; each update moves the
  // target's world position to the curve at t (unless `dontUpdatePos`, or once the target is gone), then
  // calls `onUpdate(t, point)`. `onComplete` runs at the end. The control points are
  // copied; with none the tween only runs its time.
  static tween::Tween DoBezier(host::Transform* target, std::span<const Vector3> points, float time = 1,
                               tween::Ease easeType = tween::Ease::InOutQuart,
                               std::function<void(float, Vector3)> onUpdate = nullptr,
                               std::function<void()> onComplete = nullptr, bool dontUpdatePos = false);
  // The same in the target's local space, with `onUpdate(t)`.
  static tween::Tween DoLocalBezier(host::Transform* target, std::span<const Vector3> points, float time = 1,
                                    tween::Ease easeType = tween::Ease::InOutQuart,
                                    std::function<void(float)> onUpdate = nullptr,
                                    std::function<void()> onComplete = nullptr);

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
