/*
 * Builds a panel under a 1080x2280 root and checks how the safe area becomes layout anchors.
 * Adding the component sets the anchors at once, and the next frame clears the offsets so that the
 * panel fills them. Screen size and native queries must therefore be set before NewPanel runs.
 */
#include <gtest/gtest.h>

#include "Common/Platform/SafeAreaPanel.h"
#include "Common/Platform/SafeAreaUtils.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/Screen.h"
#include "support/ScopedHost.h"

namespace {

using host::LayoutRect;
using host::SceneObject;
using host::Vector2;
using Match3::SafeAreaPanel;
using Match3::SafeAreaUtils;

class SafeAreaPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Screen::SetSize(1080, 2280);
    root_ = static_cast<LayoutRect*>(SceneObject::CreateWithLayout("screen")->transform());
    root_->SetSizeDelta({1080, 2280});
  }
  // The queries are static and would otherwise carry a faked notch into other tests.
  void TearDown() override { SafeAreaUtils::SetNativeQueries({}); }
  // The non-zero size delta goes in before the component, so a test can tell whether the panel
  // cleared it or left it alone.
  LayoutRect* NewPanel(bool nested = false) {
    SceneObject* object = SceneObject::CreateWithLayout("panel", root_);
    auto* rect = static_cast<LayoutRect*>(object->transform());
    rect->SetSizeDelta({-20, -40});
    object->AddComponent<SafeAreaPanel>(nested);
    return rect;
  }
  testsupport::ScopedHost scoped_;
  LayoutRect* root_ = nullptr;
};

TEST_F(SafeAreaPanelTest, AnchorsFromTheScreenCornerToTheSafeCorner) {
  SafeAreaUtils::SetNativeQueries({[] { return 27; }, [] { return true; }});
  LayoutRect* rect = NewPanel();
  EXPECT_EQ(rect->anchorMin(), Vector2(0, 0));
  // API 27 with a notch on a tall screen loses an 80 pixel band: 2280 - 80 = 2200.
  EXPECT_EQ(rect->anchorMax(), Vector2(1, 2200.0f / 2280.0f));
  EXPECT_EQ(rect->sceneObject()->GetComponent<SafeAreaPanel>()->target(), rect);
  host::Step(0.01f);  // the first frame fills the anchors exactly
  EXPECT_EQ(rect->offsetMin(), Vector2(0, 0));
  EXPECT_EQ(rect->offsetMax(), Vector2(0, 0));
  EXPECT_EQ(rect->rect().size(), Vector2(1080, 2200));
}

TEST_F(SafeAreaPanelTest, HostAreaAboveTheBottomStillAnchorsAtTheScreenCorner) {
  host::Screen::SetSafeArea(host::Rect(30, 100, 1000, 2000));
  LayoutRect* rect = NewPanel();
  EXPECT_EQ(rect->anchorMin(), Vector2(0, 0));
  // The safe corner is position plus size, 30 + 1000 = 1030 and 100 + 2000 = 2100. The lower
  // corner stays at 0 although the area starts at (30, 100).
  EXPECT_EQ(rect->anchorMax(), Vector2(1030.0f / 1080.0f, 2100.0f / 2280.0f));
}

TEST_F(SafeAreaPanelTest, NestedPanelChangesNothing) {
  SafeAreaUtils::SetNativeQueries({[] { return 27; }, [] { return true; }});
  LayoutRect* rect = NewPanel(true);
  host::Step(0.01f);
  EXPECT_EQ(rect->anchorMin(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(rect->anchorMax(), Vector2(0.5f, 0.5f));
  // Even after a frame the size delta from NewPanel is intact, and no target was taken.
  EXPECT_EQ(rect->sizeDelta(), Vector2(-20, -40));
  EXPECT_EQ(rect->sceneObject()->GetComponent<SafeAreaPanel>()->target(), nullptr);
}

}  // namespace
