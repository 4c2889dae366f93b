#include <gtest/gtest.h>

#include <optional>

#include "Aot/UI/FullScreenUIScaler.h"
#include "platform/host/FrameLoop.h"
#include "support/ScopedHost.h"

namespace {

using host::Vector2;

struct Case {
  Vector2 parent;
  std::optional<host::Sprite> sprite;
  Vector2 size;  // expected image size
  float scale;   // expected scale on every axis
};

TEST(FullScreenUIScaler, CoversTheParentOnceWhenItStarts) {
  const Case cases[] = {
      // A wider parent: the width fits, the height overflows.
      {{800, 200}, host::Sprite{"a", 200, 100, 100}, {200, 100}, 4},
      // A taller parent: the height fits.
      {{200, 800}, host::Sprite{"a", 200, 100, 50}, {200, 100}, 8},
      // Equal proportions take the height branch.
      {{400, 200}, host::Sprite{"a", 200, 100, 100}, {200, 100}, 2},
      // No sprite, or a sprite or parent of no size: untouched.
      {{400, 200}, std::nullopt, {100, 100}, 1},
      {{400, 200}, host::Sprite{"a", 0, 100, 100}, {100, 100}, 1},
      {{400, 200}, host::Sprite{"a", 200, 100, 0}, {100, 100}, 1},
      {{400, 0}, host::Sprite{"a", 200, 100, 100}, {100, 100}, 1},
  };
  for (const Case& c : cases) {
    testsupport::ScopedHost scoped;
    auto* parent = host::SceneObject::CreateWithLayout("Parent");
    auto* parentRect = dynamic_cast<host::LayoutRect*>(parent->transform());
    parentRect->SetSizeDelta(c.parent);
    auto* object = host::SceneObject::CreateWithLayout("Image", parent->transform());
    auto* rect = dynamic_cast<host::LayoutRect*>(object->transform());
    object->AddComponent<host::Image>()->SetSprite(c.sprite);
    object->AddComponent<FullScreenUIScaler>();
    host::Step(0.016f);
    EXPECT_EQ(rect->rect().size(), c.size) << c.parent.x << "x" << c.parent.y;
    EXPECT_EQ(rect->localScale(), host::Vector3(c.scale, c.scale, c.scale))
        << c.parent.x << "x" << c.parent.y;

    // Later changes of the parent are not followed.
    parentRect->SetSizeDelta({1000, 1000});
    host::Step(0.016f);
    EXPECT_EQ(rect->localScale(), host::Vector3(c.scale, c.scale, c.scale));
  }
}

}  // namespace
