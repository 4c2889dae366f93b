/*
 * Checks three host services, each inside its own ScopedHost: the table that maps layer numbers to
 * names and back, debug lines that expire as frames pass, and an image that resizes its layout
 * rectangle to its sprite. Time moves only through host::Step, so line lifetimes follow the
 * seconds passed to it.
 */
#include <gtest/gtest.h>

#include "platform/host/FrameLoop.h"
#include "platform/host/HostDebug.h"
#include "platform/host/UiComponents.h"
#include "support/ScopedHost.h"

namespace {

TEST(Layers, NamesByNumberAndBack) {
  testsupport::ScopedHost scoped;
  EXPECT_EQ(host::Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(host::Layers::NameToLayer("Board"), -1);
  EXPECT_EQ(host::Layers::NameToLayer(""), -1);
  host::Layers::SetName(8, "Board");
  // Number 32 is out of range, so the call stores nothing and the name stays unknown.
  host::Layers::SetName(32, "Nowhere");
  EXPECT_EQ(host::Layers::NameToLayer("Board"), 8);
  EXPECT_EQ(host::Layers::LayerToName(8), "Board");
  EXPECT_EQ(host::Layers::LayerToName(40), "");
  EXPECT_EQ(host::Layers::NameToLayer("Nowhere"), -1);
}

TEST(DebugDraw, LinesLastTheirFrameOrTheirDuration) {
  testsupport::ScopedHost scoped;
  host::DebugDraw::DrawLine({0, 0, 0}, {1, 1, 0});
  host::DebugDraw::DrawLine({0, 0, 0}, {2, 2, 0}, {1, 0, 0, 1}, 0.5f);
  EXPECT_EQ(host::DebugDraw::Lines().size(), 2u);
  // The line without a duration goes after this one frame; the other has used 0.25 of its 0.5
  // seconds and goes with the next step.
  host::Step(0.25f);
  ASSERT_EQ(host::DebugDraw::Lines().size(), 1u);
  EXPECT_EQ(host::DebugDraw::Lines()[0].color, (host::Color{1, 0, 0, 1}));
  host::Step(0.25f);
  EXPECT_TRUE(host::DebugDraw::Lines().empty());
}

TEST(Image, NativeSizeKeepsTheAnchors) {
  testsupport::ScopedHost scoped;
  host::SceneObject* parent = host::SceneObject::CreateWithLayout("parent");
  static_cast<host::LayoutRect*>(parent->transform())->SetSizeDelta({1000, 1000});
  host::SceneObject* object = host::SceneObject::CreateWithLayout("image", parent->transform());
  auto* rect = static_cast<host::LayoutRect*>(object->transform());
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0.5f, 1});
  host::Image* image = object->AddComponent<host::Image>();
  image->SetNativeSize();  // no sprite: nothing
  // Anchor span plus the default size delta of 100: 1000 * 0.5 + 100 = 600 wide, 1000 * 1 + 100 =
  // 1100 high.
  EXPECT_EQ(rect->rect().size(), host::Vector2(600, 1100));
  image->SetSprite(host::Sprite{"bg", 1080, 1920, 100});
  image->SetNativeSize();
  EXPECT_EQ(rect->rect().size(), host::Vector2(1080, 1920));
  EXPECT_EQ(rect->anchorMax(), host::Vector2(0.5f, 1));
  // Pixels divided by the sprite's last value: 1080 / 100 = 10.8.
  EXPECT_EQ(image->sprite()->boundsSize(), host::Vector2(10.8f, 19.2f));
}

}  // namespace
