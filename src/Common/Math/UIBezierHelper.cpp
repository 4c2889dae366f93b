/*
 * Evaluates Bezier curves by repeated blending of neighbouring points, and wraps that in tweens
 * that move a transform. Both tween makers call GetBezierPoint on each update, which copies the
 * control points into the shared static lists and reduces them there. Since those lists are
 * overwritten by every evaluation, two threads must not evaluate at once.
 */
#include "Common/Math/UIBezierHelper.h"

#include <stdexcept>
#include <utility>

std::vector<host::Vector3> UIBezierHelper::m_pointCache1;
std::vector<host::Vector3> UIBezierHelper::m_pointCache2;

host::Vector3 UIBezierHelper::GetBezierPoint(float t, std::span<const Vector3> sourcePoints) {
  if (sourcePoints.empty()) throw std::out_of_range("GetBezierPoint: no control points");
  if (sourcePoints.size() < 2) return sourcePoints.front();
  m_pointCache1.clear();
  m_pointCache2.clear();
  // The reduction overwrites its input, so it works on a copy and the caller's points stay as they
  // were.
  m_pointCache1.insert(m_pointCache1.end(), sourcePoints.begin(), sourcePoints.end());
  return GetBezierPointByCache(t, m_pointCache1, m_pointCache2);
}

host::Vector3 UIBezierHelper::GetBezierPointByCache(float t, std::vector<Vector3>& curPoints,
                                                    std::vector<Vector3>& resultPoint) {
  if (curPoints.empty()) throw std::out_of_range("GetBezierPointByCache: no control points");
  std::vector<Vector3>* current = &curPoints;
  std::vector<Vector3>* other = &resultPoint;
  // Each pass blends neighbours and leaves one point fewer, until one remains. With x values 0,
  // 10, 30 at t = 0.5 the passes give 5, 20 and then 12.5.
  while (current->size() > 1) {
    other->clear();
    for (size_t i = 0; i + 1 < current->size(); ++i) {
      other->push_back((*current)[i] * (1 - t) + (*current)[i + 1] * t);
    }
    // Swapping the pointers makes this pass's result the next pass's input without copying; the
    // final point may therefore end up in either list.
    std::swap(current, other);
  }
  return current->front();
}

float UIBezierHelper::CalculateBezierLength(std::span<const Vector3> p) {
  if (p.size() < 2) return 0;
  float length = 0;
  Vector3 previous = p.front();
  // Counting in whole steps makes the last t exactly 1, so the polyline ends on the last control
  // point.
  for (int i = 1; i <= 10; ++i) {
    const Vector3 point = GetBezierPoint(static_cast<float>(i) / 10.0f, p);
    length += Vector3::Distance(previous, point);
    previous = point;
  }
  return length;
}

tween::Tween UIBezierHelper::DoBezier(host::Transform* target, std::span<const Vector3> points, float time,
                                      tween::Ease easeType, std::function<void(float, Vector3)> onUpdate,
                                      std::function<void()> onComplete, bool dontUpdatePos) {
  // A span does not own its points and the tween outlives this call, so the lambda needs its own
  // copy.
  std::vector<Vector3> curve(points.begin(), points.end());
  host::Ref<host::Transform> ref(target);
  tween::Tween t = tween::Tween::Progress(
      time, [curve = std::move(curve), ref, onUpdate = std::move(onUpdate), dontUpdatePos](float progress) {
        // GetBezierPoint throws on an empty list, so this returns first; `onUpdate` is then not
        // called either.
        if (curve.empty()) return;
        const Vector3 point = GetBezierPoint(progress, curve);
        if (!dontUpdatePos) {
          if (host::Transform* transform = ref.get()) transform->SetPosition(point);
        }
        // The point is already a separate value here, so `onUpdate` may itself evaluate another
        // curve and reuse the shared lists.
        if (onUpdate) onUpdate(progress, point);
      });
  t.SetEase(easeType);
  if (onComplete) t.OnComplete(std::move(onComplete));
  return t;
}

tween::Tween UIBezierHelper::DoLocalBezier(host::Transform* target, std::span<const Vector3> points,
                                           float time, tween::Ease easeType,
                                           std::function<void(float)> onUpdate,
                                           std::function<void()> onComplete) {
  std::vector<Vector3> curve(points.begin(), points.end());
  host::Ref<host::Transform> ref(target);
  tween::Tween t = tween::Tween::Progress(
      time, [curve = std::move(curve), ref, onUpdate = std::move(onUpdate)](float progress) {
        if (curve.empty()) return;
        // The curve is evaluated only while the target exists, but `onUpdate` goes on being called
        // after it is gone.
        if (host::Transform* transform = ref.get())
          transform->SetLocalPosition(GetBezierPoint(progress, curve));
        if (onUpdate) onUpdate(progress);
      });
  t.SetEase(easeType);
  if (onComplete) t.OnComplete(std::move(onComplete));
  return t;
}
