/*
 * Exercises the transform helpers on small trees: listing and finding children, destroying them,
 * testing and resetting identity, setting world scale and layers. The two search forms walk the
 * tree differently, so the first tree holds the same name at two depths. Destroyed children are
 * checked after a Step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Common/Extensions/TransformExtensions.h"
#include "platform/host/FrameLoop.h"
#include "support/ScopedHost.h"

namespace {

using host::SceneObject;
using host::Transform;
using host::Vector3;

Transform* Make(const char* name, Transform* parent = nullptr) {
  return SceneObject::Create(name, parent)->transform();
}

TEST(TransformExtensions, ChildrenAndSearches) {
  testsupport::ScopedHost scoped;
  // root ─ a ─ deep ─ target
  //      └ target
  //      └ b ─ x
  Transform* root = Make("root");
  Transform* a = Make("a", root);
  Transform* deep = Make("deep", a);
  Transform* deepTarget = Make("target", deep);
  Transform* target = Make("target", root);
  Transform* b = Make("b", root);
  Transform* x = Make("x", b);

  EXPECT_EQ(GetChildren(root), (std::vector<Transform*>{a, target, b}));
  // The comparison is <= 'b', so names starting with a or b pass and "target" fails.
  auto startsWithLetterB = [](Transform* t) { return t->sceneObject()->name()[0] <= 'b'; };
  EXPECT_EQ(GetChildren(root, startsWithLetterB), (std::vector<Transform*>{a, b}));
  // The list starts with x to show that the overload replaces old contents instead of appending.
  std::vector<Transform*> results{x};
  GetChildren(root, results, startsWithLetterB);
  EXPECT_EQ(results, (std::vector<Transform*>{a, b}));

  // A direct child wins over a deeper one found earlier in child order.
  EXPECT_EQ(FindChildRecursive(root, "target"), target);
  EXPECT_EQ(FindChildRecursive(a, "target"), deepTarget);
  EXPECT_EQ(FindChildRecursive(root, "x"), x);
  // The starting transform is not a candidate; the search covers what lies below it.
  EXPECT_EQ(FindChildRecursive(root, "root"), nullptr);
  EXPECT_EQ(FindChildRecursive(root, "nothing"), nullptr);

  // The inner lambda keeps the bare pointer, which is fine for the string literals passed here.
  auto named = [](const char* n) { return [n](Transform* t) { return t->sceneObject()->name() == n; }; };
  EXPECT_EQ(FindChildRecursive(root, named("target")), deepTarget);  // depth-first in child order
  EXPECT_EQ(FindChildRecursive(root, named("x")), x);
  EXPECT_EQ(FindChildRecursive(root, named("root")), nullptr);

  // A Ref tests false once its object is destroyed, so the outcome can be checked without touching
  // the raw pointers.
  host::Ref<SceneObject> keep(root->sceneObject());
  host::Ref<SceneObject> gone(a->sceneObject());
  DestroyChildren(root);
  host::Step(0.01f);
  EXPECT_TRUE(keep);
  EXPECT_FALSE(gone);
  EXPECT_EQ(root->childCount(), 0);
}

TEST(TransformExtensions, IdentityAndWorldScale) {
  testsupport::ScopedHost scoped;
  Transform* t = Make("t");
  EXPECT_TRUE(IsIdentity(t));
  struct Case {
    Vector3 position;
    host::Quaternion rotation;
    Vector3 scale;
    bool identity;
  };
  // These cases bracket the tolerances: a position offset of 0.000001 passes and 0.00002 fails, a
  // turn of 0.01 degrees passes and 1 degree fails, and a scale off by 0.001 fails.
  for (const Case& c : {
           Case{{0.000001f, 0, 0}, {}, {1, 1, 1}, true},
           Case{{0.00002f, 0, 0}, {}, {1, 1, 1}, false},
           Case{{}, host::Quaternion::Euler(0, 0, 0.01f), {1, 1, 1}, true},
           Case{{}, host::Quaternion::Euler(0, 0, 1), {1, 1, 1}, false},
           Case{{}, {}, {1, 1, 1.001f}, false},
       }) {
    t->SetLocalPosition(c.position);
    t->SetLocalRotation(c.rotation);
    t->SetLocalScale(c.scale);
    EXPECT_EQ(IsIdentity(t), c.identity) << c.position.x << " " << c.rotation.z << " " << c.scale.z;
  }
  // The last case left a z scale of 1.001, so t is not identity before this call.
  ResetToIdentity(t);
  EXPECT_TRUE(IsIdentity(t));

  auto* rect = static_cast<host::LayoutRect*>(SceneObject::CreateWithLayout("r")->transform());
  rect->SetAnchoredPosition({30, 40});
  rect->SetLocalScale({2, 2, 2});
  // For a layout rect the reset must clear the anchored position as well as the scale.
  ResetToIdentity(rect);
  EXPECT_EQ(rect->anchoredPosition(), host::Vector2(0, 0));
  EXPECT_TRUE(IsIdentity(rect));

  Transform* parent = Make("parent");
  parent->SetLocalScale({4, 1, 0});
  Transform* child = Make("child", parent);
  // Each axis is divided by the parent's scale: 2 / 4 = 0.5 and 2 / 1 = 2. The parent's z scale is
  // 0, and that axis gives 0 rather than infinity.
  SetWorldScale(child, {2, 2, 2});
  EXPECT_EQ(child->localScale(), Vector3(0.5f, 2, 0));
}

TEST(TransformExtensions, LayerOfATransformTree) {
  testsupport::ScopedHost scoped;
  Transform* root = Make("root");
  Transform* child = Make("child", root);
  Transform* grandchild = Make("grandchild", child);
  SetLayerRecursively(child, 4);
  EXPECT_EQ(root->sceneObject()->layer(), 0);
  EXPECT_EQ(child->sceneObject()->layer(), 4);
  EXPECT_EQ(grandchild->sceneObject()->layer(), 4);
}

}  // namespace
