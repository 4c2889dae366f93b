#include <gtest/gtest.h>

#include "platform/host/SceneObject.h"
#include "support/LogCapture.h"
#include "support/ScopedHost.h"

namespace {

using host::Quaternion;
using host::SceneObject;
using host::Transform;
using host::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldValuesComposeTheParents) {
  testsupport::ScopedHost scoped;
  Transform* parent = SceneObject::Create("p")->transform();
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  parent->SetLocalScale({2, 2, 1});
  Transform* child = SceneObject::Create("c", parent)->transform();
  child->SetLocalPosition({1, 0, 0});
  ExpectNear(child->position(), {10, 2, 0});
  child->SetPosition({10, 4, 5});
  ExpectNear(child->localPosition(), {2, 0, 5});
  ExpectNear(child->lossyScale(), {2, 2, 1});
  // Re-parenting keeps the world values by default.
  child->SetParent(nullptr);
  ExpectNear(child->position(), {10, 4, 5});
  ExpectNear(child->localScale(), {2, 2, 1});
  EXPECT_GT(Quaternion::Dot(child->rotation(), Quaternion::Euler(0, 0, 90)), 0.99999f);
  child->SetParent(parent, false);
  ExpectNear(child->localPosition(), {10, 4, 5});
}

TEST(Transform, WorldScaleUnderAZeroAxis) {
  testsupport::ScopedHost scoped;
  Transform* parent = SceneObject::Create("p")->transform();
  parent->SetLocalScale({4, 1, 0});
  Transform* child = SceneObject::Create("c", parent)->transform();
  child->SetLocalScale({1, 1, 1});
  Vector3 w = child->lossyScale();
  EXPECT_EQ(w, Vector3(4, 1, 0));
  child->SetParent(nullptr);  // the zero axis cannot be kept and gives 0
  child->SetLocalScale({2, 2, 2});
  child->SetParent(parent);
  ExpectNear(child->localScale(), {0.5f, 2, 0});
}

TEST(Transform, HierarchyQueriesAndRefusedCycles) {
  testsupport::ScopedHost scoped;
  Transform* a = SceneObject::Create("a")->transform();
  Transform* b = SceneObject::Create("b", a)->transform();
  Transform* c = SceneObject::Create("c", b)->transform();
  Transform* b2 = SceneObject::Create("b", a)->transform();
  EXPECT_EQ(a->Find("b"), b);
  EXPECT_EQ(a->Find("b/c"), c);
  EXPECT_EQ(a->Find("c"), nullptr);
  EXPECT_EQ(a->Find("b/x"), nullptr);
  EXPECT_EQ(a->Find(""), nullptr);
  EXPECT_EQ(a->GetChild(1), b2);
  EXPECT_EQ(a->GetChild(2), nullptr);
  EXPECT_EQ(a->GetChild(-1), nullptr);
  EXPECT_TRUE(c->IsChildOf(a));
  testsupport::LogCapture log;
  a->SetParent(c);
  a->SetParent(a);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(log.entries().size(), 2u);
  c->SetParent(a);
  EXPECT_EQ(b->childCount(), 0);
  EXPECT_EQ(a->childCount(), 3);
}

}  // namespace
