/*
 * Lists, searches, resets and compares transforms in a hierarchy. Both searches keep their own
 * stack of pending nodes and add children through PushChildren in reverse, so that they are popped
 * in child order and a subtree is finished before its next sibling.
 */
#include "Common/Extensions/TransformExtensions.h"

#include "Common/Extensions/SceneObjectExtensions.h"

namespace {

// Compared with squared lengths, so it stands for a distance of about 0.00001.
constexpr float kVectorTolerance = 9.9999994e-11f;

void PushChildren(std::vector<host::Transform*>& stack, const host::Transform* t) {
  stack.insert(stack.end(), t->children().rbegin(), t->children().rend());
}

}  // namespace

std::vector<host::Transform*> GetChildren(host::Transform* self) { return self->children(); }

std::vector<host::Transform*> GetChildren(host::Transform* self, const TransformFilter& predicate) {
  std::vector<host::Transform*> results;
  GetChildren(self, results, predicate);
  return results;
}

void GetChildren(host::Transform* self, std::vector<host::Transform*>& results,
                 const TransformFilter& predicate) {
  results.clear();
  for (host::Transform* child : self->children()) {
    if (predicate(child)) results.push_back(child);
  }
}

host::Transform* FindChildRecursive(host::Transform* self, std::string_view name) {
  // Starts with `self` because each step looks below the node taken; the filter search tests the
  // node itself and so starts with the children.
  std::vector<host::Transform*> stack{self};
  while (!stack.empty()) {
    host::Transform* node = stack.back();
    stack.pop_back();
    if (host::Transform* hit = node->Find(name)) return hit;
    PushChildren(stack, node);
  }
  return nullptr;
}

host::Transform* FindChildRecursive(host::Transform* self, const TransformFilter& predicate) {
  std::vector<host::Transform*> stack;
  PushChildren(stack, self);
  while (!stack.empty()) {
    host::Transform* node = stack.back();
    stack.pop_back();
    if (predicate(node)) return node;
    PushChildren(stack, node);
  }
  return nullptr;
}

void DestroyChildren(host::Transform* self) {
  // Walks the live child list, which relies on Destroy taking effect only at the end of the frame.
  // Until then the children are still listed.
  for (host::Transform* child : self->children()) host::SceneObject::Destroy(child->sceneObject());
}

void ResetToIdentity(host::Transform* self) {
  self->SetLocalPosition(host::Vector3(0, 0, 0));
  self->SetLocalRotation(host::Quaternion::Identity());
  self->SetLocalScale(host::Vector3(1, 1, 1));
  if (auto* rect = dynamic_cast<host::LayoutRect*>(self)) rect->SetAnchoredPosition(host::Vector2(0, 0));
}

bool IsIdentity(const host::Transform* self) {
  // For unit quaternions the dot product is the cosine of half the angle between them, so this
  // limit allows a turn of about 0.16 degrees.
  return self->localPosition().SqrMagnitude() < kVectorTolerance &&
         host::Quaternion::Dot(self->localRotation(), host::Quaternion::Identity()) > 0.999999f &&
         (self->localScale() - host::Vector3(1, 1, 1)).SqrMagnitude() < kVectorTolerance;
}

void SetWorldScale(host::Transform* self, const host::Vector3& scale) {
  // With a local scale of 1, the world scale read next is the parents' share alone. If they scale
  // an axis by 2 and 3 is wanted, the local scale becomes 1.5.
  self->SetLocalScale(host::Vector3(1, 1, 1));
  const host::Vector3 w = self->lossyScale();
  self->SetLocalScale(host::Vector3(w.x == 0 ? 0 : scale.x / w.x, w.y == 0 ? 0 : scale.y / w.y,
                                    w.z == 0 ? 0 : scale.z / w.z));
}

void SetLayerRecursively(host::Transform* self, int layer) { SetLayerRecursive(self->sceneObject(), layer); }
