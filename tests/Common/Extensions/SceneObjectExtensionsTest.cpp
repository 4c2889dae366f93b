/*
 * Covers the helpers that reparent a transform, set layers over a tree, and fetch a component or
 * add it. A ScopedHost is opened before the scene objects are created. The layer test sends one
 * tree through a chain of calls without resetting it, so an expected string also carries the
 * effect of the calls above it.
 */
#include <gtest/gtest.h>

#include <string>

#include "Common/Extensions/SceneObjectExtensions.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/HostDebug.h"
#include "support/ScopedHost.h"

namespace {

using host::SceneObject;
using host::Vector3;

class Marker : public host::Component {};

// root ─ a ─ a1
//      │   └ a2
//      └ b ─ b1
struct Tree {
  // Members initialise in declaration order and children take the transform of an earlier member,
  // so parents must stay declared above their children.
  SceneObject* root = SceneObject::Create("root");
  SceneObject* a = SceneObject::Create("a", root->transform());
  SceneObject* a1 = SceneObject::Create("a1", a->transform());
  SceneObject* a2 = SceneObject::Create("a2", a->transform());
  SceneObject* b = SceneObject::Create("b", root->transform());
  SceneObject* b1 = SceneObject::Create("b1", b->transform());

  // Layers come out in the order root, a, a1, a2, b, b1 with a space after each, so expected
  // strings end in a space.
  std::string Layers() const {
    std::string out;
    for (SceneObject* o : {root, a, a1, a2, b, b1}) out += std::to_string(o->layer()) + " ";
    return out;
  }
};

TEST(SceneObjectExtensions, ResetParentPlacesUnderTheParent) {
  testsupport::ScopedHost scoped;
  SceneObject* parent = SceneObject::Create("parent");
  parent->transform()->SetLocalPosition({5, 5, 5});
  parent->transform()->SetLocalScale({2, 2, 2});
  SceneObject* child = SceneObject::Create("child");
  child->transform()->SetLocalPosition({1, 2, 3});
  child->transform()->SetLocalScale({3, 3, 3});
  // Position, scale and rotation all start away from their defaults, so the checks below prove a
  // real reset.
  child->transform()->SetLocalRotation(host::Quaternion::Euler(0, 0, 90));
  ResetParent(child->transform(), parent->transform());
  EXPECT_EQ(child->transform()->parent(), parent->transform());
  EXPECT_EQ(child->transform()->localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(child->transform()->localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(child->transform()->localRotation(), host::Quaternion::Identity());
  // A null parent detaches the child, and the third argument replaces the default zero position.
  ResetParent(child->transform(), nullptr, {4, 0, 0});
  EXPECT_EQ(child->transform()->parent(), nullptr);
  EXPECT_EQ(child->transform()->localPosition(), Vector3(4, 0, 0));
}

TEST(SceneObjectExtensions, LayersWithAndWithoutFilters) {
  testsupport::ScopedHost scoped;
  Tree t;
  SetLayer(t.a, 3);
  EXPECT_EQ(t.Layers(), "0 3 0 0 0 0 ");
  SetLayer(t.root, 5, true);
  EXPECT_EQ(t.Layers(), "5 5 5 5 5 5 ");

  // A rejected child keeps its subtree unchanged even where the filter would accept.
  auto notA = [](SceneObject* o) { return o->name() != "a"; };
  // The starting transform's own object is left out: root stays 5 while b and b1 become 7.
  SetChildLayerRecursive(t.root->transform(), 7, notA);
  EXPECT_EQ(t.Layers(), "5 5 5 5 7 7 ");
  SetLayerRecursive(t.a, 8, notA);  // the object itself is rejected: nothing
  EXPECT_EQ(t.Layers(), "5 5 5 5 7 7 ");
  SetLayerRecursive(t.root, 9, [](SceneObject* o) { return o->name() != "a2"; });
  EXPECT_EQ(t.Layers(), "9 9 9 5 9 9 ");
  SetLayerRecursive(t.b, 1);
  EXPECT_EQ(t.Layers(), "9 9 9 5 1 1 ");

  host::Layers::SetName(12, "UI");
  SetLayer(t.a, "UI", true);
  EXPECT_EQ(t.Layers(), "9 12 12 12 1 1 ");
  SetLayer(t.b, "UI");
  EXPECT_EQ(t.Layers(), "9 12 12 12 12 1 ");
  SetLayer(t.root, "Default");
  EXPECT_EQ(t.Layers(), "0 12 12 12 12 1 ");
}

TEST(SceneObjectExtensions, GetOrAddComponent) {
  testsupport::ScopedHost scoped;
  SceneObject* object = SceneObject::Create("o");
  Marker* added = GetOrAddComponent<Marker>(object);
  EXPECT_EQ(GetOrAddComponent<Marker>(object), added);
  // The second lookup comes before any Step, so it has to notice the pending destruction itself.
  SceneObject::Destroy(added);  // one being destroyed counts as none
  Marker* again = GetOrAddComponent<Marker>(object);
  EXPECT_NE(again, added);
  host::Step(0.01f);
  EXPECT_EQ(object->GetComponents<Marker>().size(), 1u);
}

}  // namespace
