/*
 * Checks how a LayoutRect gets its size and corners from its parent's size, its anchors, size
 * delta, pivot and anchored position. On each axis the size is the parent's size times the anchor
 * span, plus the size delta. Setters take effect at once, without a frame step, and a real size
 * change is passed to components on the object and on stretched children below it.
 */
#include <gtest/gtest.h>

#include "platform/host/SceneObject.h"
#include "support/ScopedHost.h"

namespace {

using host::Axis;
using host::LayoutRect;
using host::Rect;
using host::SceneObject;
using host::Vector2;

// The cast relies on CreateWithLayout giving the object a LayoutRect as its transform.
LayoutRect* NewRect(const char* name, host::Transform* parent = nullptr) {
  return static_cast<LayoutRect*>(SceneObject::CreateWithLayout(name, parent)->transform());
}

// Counts size notifications, so a test can tell a real resize from a setter call that changed
// nothing.
class SizeWatcher : public host::Component {
 public:
  void OnRectDimensionsChanged() override { ++changes; }
  int changes = 0;
};

TEST(LayoutRect, SizeFollowsAnchorsOfTheParent) {
  testsupport::ScopedHost scoped;
  LayoutRect* parent = NewRect("parent");
  parent->SetSizeDelta({1000, 2000});
  LayoutRect* child = NewRect("child", parent);
  // A new rect is 100 by 100 with a centred pivot, and rect() is measured from the pivot, hence
  // the corner at -50.
  EXPECT_EQ(child->rect(), Rect(-50, -50, 100, 100));
  child->SetAnchorMin({0, 0});
  child->SetAnchorMax({1, 0.5f});
  child->SetSizeDelta({-100, 0});
  child->SetPivot({0, 1});
  // Width 1000 * 1 - 100 = 900, height 2000 * 0.5 + 0 = 1000. The pivot at the top left puts the
  // lower edge at -1000.
  EXPECT_EQ(child->rect(), Rect(0, -1000, 900, 1000));
  child->SetSizeWithCurrentAnchors(Axis::Vertical, 800);
  // The anchors already span 1000, so a height of 800 needs a delta of -200.
  EXPECT_EQ(child->sizeDelta(), Vector2(-100, -200));
  child->SetSizeWithCurrentAnchors(Axis::Horizontal, 400);
  EXPECT_EQ(child->rect().size(), Vector2(400, 800));
}

TEST(LayoutRect, OffsetsMoveCornersAndKeepTheOther) {
  testsupport::ScopedHost scoped;
  LayoutRect* parent = NewRect("parent");
  parent->SetSizeDelta({1080, 1920});
  LayoutRect* r = NewRect("r", parent);
  r->SetAnchorMin({0, 0});
  r->SetAnchorMax({1, 1});
  r->SetSizeDelta({-40, -60});
  r->SetAnchoredPosition({10, 0});
  // Position minus pivot share of the delta: 10 + 40 * 0.5 = 30 and 0 + 60 * 0.5 = 30. The other
  // corner is 10 - 20 = -10 and 0 - 30 = -30.
  EXPECT_EQ(r->offsetMin(), Vector2(30, 30));
  EXPECT_EQ(r->offsetMax(), Vector2(-10, -30));
  r->SetOffsetMin({0, 0});
  r->SetOffsetMax({0, 0});
  EXPECT_EQ(r->sizeDelta(), Vector2(0, 0));
  EXPECT_EQ(r->anchoredPosition(), Vector2(0, 0));
  EXPECT_EQ(r->rect().size(), Vector2(1080, 1920));
}

TEST(LayoutRect, SizeChangesReachComponentsAtOnceDownTheTree) {
  testsupport::ScopedHost scoped;
  LayoutRect* parent = NewRect("parent");
  LayoutRect* child = NewRect("child", parent);
  child->SetAnchorMin({0, 0});
  child->SetAnchorMax({1, 1});
  // Added after the anchors are set, so those size changes are not counted.
  auto* own = parent->sceneObject()->AddComponent<SizeWatcher>();
  auto* below = child->sceneObject()->AddComponent<SizeWatcher>();
  parent->SetSizeDelta({300, 300});
  EXPECT_EQ(own->changes, 1);
  EXPECT_EQ(below->changes, 1);
  parent->SetAnchoredPosition({5, 5});  // moving is no resize
  parent->SetSizeDelta({300, 300});
  EXPECT_EQ(own->changes, 1);
  child->SetParent(nullptr);  // its size is now its sizeDelta alone
  EXPECT_EQ(below->changes, 2);
}

TEST(LayoutRect, DrivenPropertiesPerDriver) {
  testsupport::ScopedHost scoped;
  LayoutRect* r = NewRect("r");
  auto* a = r->sceneObject()->AddComponent<SizeWatcher>();
  auto* b = r->sceneObject()->AddComponent<SizeWatcher>();
  r->SetDriven(a, host::kDrivenSizeDeltaY);
  r->SetDriven(b, host::kDrivenSizeDeltaX);
  EXPECT_EQ(r->driven(), host::kDrivenSizeDeltaX | host::kDrivenSizeDeltaY);
  // Clearing one driver's properties leaves those of the other in place.
  r->SetDriven(a, host::kDrivenNone);
  EXPECT_EQ(r->driven(), host::kDrivenSizeDeltaX);
  EXPECT_EQ(r->drivenBy(a), host::kDrivenNone);
  r->MarkLayoutForRebuild();
  EXPECT_EQ(r->rebuildRequests(), 1);
}

}  // namespace
