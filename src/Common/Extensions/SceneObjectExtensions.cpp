/*
 * Places a transform under a new parent and assigns layers to an object and, on request, its
 * subtree. The layer functions that reach descendants all end in the single stack walk of
 * SetChildLayerRecursive.
 */
#include "Common/Extensions/SceneObjectExtensions.h"

#include <vector>

#include "platform/host/HostDebug.h"

void ResetParent(host::Transform* trans, host::Transform* parent, const host::Vector3& localPosition) {
  // The parent comes first because the values set after it are relative to that parent.
  trans->SetParent(parent, false);
  trans->SetLocalPosition(localPosition);
  trans->SetLocalScale(host::Vector3(1, 1, 1));
  trans->SetLocalRotation(host::Quaternion::Identity());
}

void SetLayer(host::SceneObject* self, int layer, bool children) {
  self->SetLayer(layer);
  if (children) SetChildLayerRecursive(self->transform(), layer);
}

void SetLayer(host::SceneObject* self, std::string_view layer, bool children) {
  SetLayer(self, host::Layers::NameToLayer(layer), children);
}

void SetLayerRecursive(host::SceneObject* self, int layer, const SceneObjectFilter& predicate) {
  if (predicate && !predicate(self)) return;
  self->SetLayer(layer);
  SetChildLayerRecursive(self->transform(), layer, predicate);
}

void SetChildLayerRecursive(host::Transform* parent, int layer, const SceneObjectFilter& predicate) {
  // Depth-first in child order, without recursion.
  std::vector<host::Transform*> stack(parent->children().rbegin(), parent->children().rend());
  while (!stack.empty()) {
    host::Transform* child = stack.back();
    stack.pop_back();
    host::SceneObject* object = child->sceneObject();
    if (predicate && !predicate(object)) continue;
    object->SetLayer(layer);
    // Pushed last to first, so the first child is popped next. For children A and B, where A has a
    // child A1, the order is A, A1, B.
    stack.insert(stack.end(), child->children().rbegin(), child->children().rend());
  }
}
