/*
 * Builds points and arrows out of single debug lines, with sizes fixed in world units whatever the
 * length of the arrow. DrawArrow draws its end marks through DrawPoint and works out the head from
 * the arrow's unit direction.
 */
#include "Common/Math/DebugUtils.h"

#include "platform/host/HostDebug.h"

namespace {

constexpr float kCross = 0.03f;
constexpr float kTipPastMiddle = 0.1f;
constexpr float kHeadLength = 0.05f;
constexpr float kHeadHalfWidth = 0.03f;

// The unit vector, or zero for a length of 1e-5 or less.
host::Vector3 Normalized(const host::Vector3& v) {
  const float length = v.Magnitude();
  return length > 1e-5f ? v / length : host::Vector3(0, 0, 0);
}

}  // namespace

void DebugUtils::DrawPoint(const Vector3& point, const Color& color, float duration) {
  host::DebugDraw::DrawLine(Vector3(point.x + kCross, point.y + kCross, point.z),
                            Vector3(point.x - kCross, point.y - kCross, point.z), color, duration);
  host::DebugDraw::DrawLine(Vector3(point.x + kCross, point.y - kCross, point.z),
                            Vector3(point.x - kCross, point.y + kCross, point.z), color, duration);
}

void DebugUtils::DrawArrow(const Vector3& start, const Vector3& end, const Color& color, float duration) {
  DrawPoint(start, color, duration);
  DrawPoint(end, color, duration);
  const Vector3 d = Normalized(end - start);
  // For start (0, 0, 0) and end (1, 0, 0) the tip is at x = 0.6, the base at x = 0.55, and the
  // head's two ends lie 0.03 either side in y. Equal ends give a zero direction, so the head
  // shrinks to a point.
  const Vector3 tip = (start + end) * 0.5f + d * kTipPastMiddle;
  const Vector3 base = tip - d * kHeadLength;
  const Vector3 side = Vector3(-d.y, d.x, 0) * kHeadHalfWidth;
  host::DebugDraw::DrawLine(tip, base + side, color, duration);
  host::DebugDraw::DrawLine(tip, base - side, color, duration);
  host::DebugDraw::DrawLine(start, end, color, duration);
}
