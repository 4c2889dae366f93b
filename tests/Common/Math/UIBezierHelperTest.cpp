/*
 * Checks evaluation of Bezier curves from a list of control points, their approximate length, and
 * the tweens that carry a transform along them. The same three-point curve, whose middle is (1, 1,
 * 0), serves most tests. Tweens advance with host::Step, so progress is the stepped time divided
 * by the duration, passed through the easing.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "Common/Math/UIBezierHelper.h"
#include "platform/host/FrameLoop.h"
#include "support/ScopedHost.h"

namespace {

using host::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(UIBezierHelper, EvaluatesCurvesOfAnyDegree) {
  const std::vector<Vector3> quad{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
  // At 0.5 the three points weigh 1/4, 1/2 and 1/4: x = 0.5 + 0.5 = 1 and y = 2 / 2 = 1.
  EXPECT_EQ(UIBezierHelper::GetBezierPoint(0.5f, quad), Vector3(1, 1, 0));
  EXPECT_EQ(UIBezierHelper::GetBezierPoint(0, quad), Vector3(0, 0, 0));
  EXPECT_EQ(UIBezierHelper::GetBezierPoint(1, quad), Vector3(2, 0, 0));
  // A cubic at 0.5 is (p0 + 3 p1 + 3 p2 + p3) / 8.
  const std::vector<Vector3> cubic{{0, 0, 0}, {0, 8, 0}, {8, 8, 0}, {8, 0, 8}};
  // x = (3 * 8 + 8) / 8 = 4, y = (3 * 8 + 3 * 8) / 8 = 6, z = 8 / 8 = 1.
  ExpectNear(UIBezierHelper::GetBezierPoint(0.5f, cubic), Vector3(4, 6, 1));
  // A single point is its own curve at any t, while an empty list has no point to return and
  // throws.
  EXPECT_EQ(UIBezierHelper::GetBezierPoint(0.3f, std::vector<Vector3>{{4, 5, 6}}), Vector3(4, 5, 6));
  EXPECT_THROW(UIBezierHelper::GetBezierPoint(0.3f, std::vector<Vector3>{}), std::out_of_range);

  // The caller's lists: both are overwritten, the result is the same.
  std::vector<Vector3> cur = quad, other;
  // The control points are passed as a copy because the call overwrites them; the second list may
  // start empty.
  EXPECT_EQ(UIBezierHelper::GetBezierPointByCache(0.5f, cur, other), Vector3(1, 1, 0));
}

TEST(UIBezierHelper, LengthIsTheTenSegmentPolyline) {
  // Fewer than two points span no distance, so the length is 0 and nothing is thrown.
  EXPECT_EQ(UIBezierHelper::CalculateBezierLength(std::vector<Vector3>{}), 0);
  EXPECT_EQ(UIBezierHelper::CalculateBezierLength(std::vector<Vector3>{{1, 1, 1}}), 0);
  EXPECT_NEAR(UIBezierHelper::CalculateBezierLength(std::vector<Vector3>{{0, 0, 0}, {3, 4, 0}}), 5, 1e-5f);
  // A straight cubic with evenly spaced control points is its chord.
  EXPECT_NEAR(
      UIBezierHelper::CalculateBezierLength(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}),
      3, 1e-5f);
  // A curve is longer than its chord and no longer than its control polygon.
  const std::vector<Vector3> quad{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
  const float length = UIBezierHelper::CalculateBezierLength(quad);
  EXPECT_GT(length, 2.9f);
  // The control polygon has two sides of length sqrt(1 + 4), about 4.47 together; the chord is 2.
  EXPECT_LT(length, 2 * std::sqrt(5.0f));
}

TEST(UIBezierHelper, TweensMoveTheTargetAlongTheCurve) {
  testsupport::ScopedHost scoped;
  const std::vector<Vector3> quad{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
  host::SceneObject* object = host::SceneObject::Create("moved");
  std::vector<std::pair<float, Vector3>> updates;
  int completed = 0;
  // The update callback gets the progress and the curve point, and the completion callback runs
  // once, at the end.
  UIBezierHelper::DoBezier(
      object->transform(), quad, 1, tween::Ease::Linear,
      [&updates](float t, Vector3 p) { updates.emplace_back(t, p); }, [&completed] { ++completed; });
  host::Step(0.5f);
  EXPECT_EQ(object->transform()->position(), Vector3(1, 1, 0));
  host::Step(0.5f);
  EXPECT_EQ(object->transform()->position(), Vector3(2, 0, 0));
  EXPECT_EQ(updates, (std::vector<std::pair<float, Vector3>>{{0.5f, {1, 1, 0}}, {1, {2, 0, 0}}}));
  EXPECT_EQ(completed, 1);

  // Reporting only; then a target destroyed mid-way.
  updates.clear();
  // The final true leaves the object where the first tween put it, at (2, 0, 0), while updates
  // still arrive. InOutQuart is symmetric, so halfway in time is also 0.5 in progress.
  UIBezierHelper::DoBezier(
      object->transform(), quad, 1, tween::Ease::InOutQuart,
      [&updates](float t, Vector3 p) { updates.emplace_back(t, p); }, nullptr, true);
  host::Step(0.5f);
  EXPECT_EQ(object->transform()->position(), Vector3(2, 0, 0));
  EXPECT_EQ(updates.back(), std::make_pair(0.5f, Vector3(1, 1, 0)));
  host::SceneObject* doomed = host::SceneObject::Create("doomed");
  UIBezierHelper::DoBezier(doomed->transform(), quad, 1, tween::Ease::Linear,
                           [&updates](float t, Vector3 p) { updates.emplace_back(t, p); });
  host::SceneObject::Destroy(doomed);
  host::Step(0.5f);
  // The tween started before it reaches progress 1 in this same step, so a last entry of 0.5 comes
  // from the tween whose target was destroyed: it goes on reporting.
  EXPECT_EQ(updates.back(), std::make_pair(0.5f, Vector3(1, 1, 0)));
}

TEST(UIBezierHelper, LocalTweensSetTheLocalPosition) {
  testsupport::ScopedHost scoped;
  host::SceneObject* parent = host::SceneObject::Create("parent");
  parent->transform()->SetLocalPosition({10, 0, 0});
  host::SceneObject* child = host::SceneObject::Create("child", parent->transform());
  std::vector<float> progress;
  // After 0.5 s of 2 s the progress is 0.25, which is 1 along a line of length 4. The parent's
  // offset of 10 shows up in the world position alone.
  UIBezierHelper::DoLocalBezier(child->transform(), std::vector<Vector3>{{0, 0, 0}, {4, 0, 0}}, 2,
                                tween::Ease::Linear, [&progress](float t) { progress.push_back(t); });
  host::Step(0.5f);
  EXPECT_EQ(child->transform()->localPosition(), Vector3(1, 0, 0));
  EXPECT_EQ(child->transform()->position(), Vector3(11, 0, 0));
  EXPECT_EQ(progress, std::vector<float>{0.25f});
}

}  // namespace
