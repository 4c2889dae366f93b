/*
 * Checks a fitter that gives a rect the space left in its parent after a region of the set aspect
 * ratio is taken away. Changing the mode or ratio, or calling SetDirty, takes effect on the next
 * frame, whereas resizing the rect itself updates it at once. While enabled, the fitter drives one
 * size axis, and disabling releases it.
 */
#include <gtest/gtest.h>

#include "Common/RatioFitter/ReverseRatioFitter.h"
#include "platform/host/FrameLoop.h"
#include "support/ScopedHost.h"

namespace {

using host::LayoutRect;
using host::SceneObject;
using host::Vector2;

// parent is declared first because rect's initializer uses it; members initialize in declaration
// order.
struct Layout {
  LayoutRect* parent = static_cast<LayoutRect*>(SceneObject::CreateWithLayout("parent")->transform());
  LayoutRect* rect = static_cast<LayoutRect*>(SceneObject::CreateWithLayout("fitted", parent)->transform());
  ReverseRatioFitter* fitter = nullptr;

  Layout(ReverseRatioFitter::AspectMode mode, float ratio) {
    parent->SetSizeDelta({1000, 1000});
    rect->SetSizeDelta({400, 100});
    fitter = rect->sceneObject()->AddComponent<ReverseRatioFitter>();
    fitter->setAspectMode(mode);
    fitter->setAspectRatio(ratio);
  }
};

TEST(ReverseRatioFitter, FillsWhatTheRatioRegionLeaves) {
  testsupport::ScopedHost scoped;
  Layout width(ReverseRatioFitter::WidthControlsHeight, 2);
  Layout height(ReverseRatioFitter::HeightControlsWidth, 2);
  Layout none(ReverseRatioFitter::None, 2);
  EXPECT_EQ(width.rect->rect().size(), Vector2(400, 100));  // dirty until its next frame
  host::Step(0.01f);
  // Width 400 at ratio 2 makes a region 200 high, leaving 1000 - 200 = 800.
  EXPECT_EQ(width.rect->rect().size(), Vector2(400, 800));
  EXPECT_EQ(width.rect->drivenBy(width.fitter), host::kDrivenSizeDeltaY);
  // Height 100 at ratio 2 makes a region 200 wide, leaving 1000 - 200 = 800.
  EXPECT_EQ(height.rect->rect().size(), Vector2(800, 100));
  EXPECT_EQ(height.rect->drivenBy(height.fitter), host::kDrivenSizeDeltaX);
  EXPECT_EQ(none.rect->rect().size(), Vector2(400, 100));
  EXPECT_EQ(none.rect->drivenBy(none.fitter), host::kDrivenNone);
}

TEST(ReverseRatioFitter, FollowsSizeChangesAtOnceAndReleasesWhenDisabled) {
  testsupport::ScopedHost scoped;
  Layout l(ReverseRatioFitter::WidthControlsHeight, 2);
  host::Step(0.01f);
  l.rect->SetSizeWithCurrentAnchors(host::Axis::Horizontal, 500);
  // 1000 - 500 / 2 = 750, without a frame in between.
  EXPECT_EQ(l.rect->rect().size(), Vector2(500, 750));
  l.parent->SetSizeDelta({1000, 1200});  // the child keeps its size: no update
  EXPECT_EQ(l.rect->rect().size(), Vector2(500, 750));
  l.fitter->SetDirty();
  host::Step(0.01f);
  // The new parent height is used only now: 1200 - 500 / 2 = 950.
  EXPECT_EQ(l.rect->rect().size(), Vector2(500, 950));

  const int rebuilds = l.rect->rebuildRequests();
  l.fitter->SetEnabled(false);
  EXPECT_EQ(l.rect->drivenBy(l.fitter), host::kDrivenNone);
  EXPECT_EQ(l.rect->rebuildRequests(), rebuilds + 1);
  l.rect->SetSizeWithCurrentAnchors(host::Axis::Horizontal, 200);
  host::Step(0.01f);
  // With the fitter off, the last height stays although the width changed.
  EXPECT_EQ(l.rect->rect().size(), Vector2(200, 950));
  l.fitter->SetEnabled(true);
  host::Step(0.01f);
  // Enabling marks the fitter dirty again, so the frame computes 1200 - 200 / 2 = 1100.
  EXPECT_EQ(l.rect->rect().size(), Vector2(200, 1100));
}

}  // namespace
