#pragma once

#include <functional>
#include <string_view>

#include "platform/host/SceneObject.h"

// Operations on scene objects. Layer filters see each object before it is changed; an object the filter
// rejects is skipped with its whole subtree.
using SceneObjectFilter = std::function<bool(host::SceneObject*)>;

// Makes `parent` the parent of `trans` and puts it at the local position, with no rotation and scale 1.
void ResetParent(host::Transform* trans, host::Transform* parent,
                 const host::Vector3& localPosition = host::Vector3(0, 0, 0));

// Sets the object's layer; with `children` every descendant's too.
void SetLayer(host::SceneObject* self, int layer, bool children = false);
// The same for the layer of that name (an unknown name is refused by the host with a warning).
void SetLayer(host::SceneObject* self, std::string_view layer, bool children = false);
// When there is no filter or it accepts the object: its layer, then its descendants' as below.
void SetLayerRecursive(host::SceneObject* self, int layer, const SceneObjectFilter& predicate = nullptr);
// Every descendant of `parent` (not `parent` itself), depth-first in child order.
void SetChildLayerRecursive(host::Transform* parent, int layer, const SceneObjectFilter& predicate = nullptr);

// The object's component of type T, or a new one when it has none.
template <class T>
T* GetOrAddComponent(host::SceneObject* self) {
  if (T* existing = self->GetComponent<T>()) return existing;
  return self->AddComponent<T>();
}
