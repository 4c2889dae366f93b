#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/host/SceneObject.h"

// Operations on transforms. Searches go depth-first in child order without recursion, so a deep
// hierarchy cannot exhaust the stack.
using TransformFilter = std::function<bool(host::Transform*)>;

std::vector<host::Transform*> GetChildren(host::Transform* self);
std::vector<host::Transform*> GetChildren(host::Transform* self, const TransformFilter& predicate);
// Clears `results`, then appends the direct children the filter accepts.
void GetChildren(host::Transform* self, std::vector<host::Transform*>& results,
                 const TransformFilter& predicate);

// The host's child lookup under `self`, else the same below each direct child in order; none without a hit.
// A direct child therefore wins over a deeper one of the same name.
host::Transform* FindChildRecursive(host::Transform* self, std::string_view name);
// The first descendant the filter accepts, a child before its own children; none without one.
host::Transform* FindChildRecursive(host::Transform* self, const TransformFilter& predicate);

// Destroys the object of every direct child (removed at the end of the frame).
void DestroyChildren(host::Transform* self);

// Local position 0, no rotation, scale 1; for a layout rectangle also the anchored position 0.
void ResetToIdentity(host::Transform* self);
// Within the host's vector tolerance of the identity.
bool IsIdentity(const host::Transform* self);
// A local scale that gives the world scale `scale` under the current parents (0 on an axis whose
// parents scale it to 0).
void SetWorldScale(host::Transform* self, const host::Vector3& scale);
// The layer of the transform's object and of all its descendants.
void SetLayerRecursively(host::Transform* self, int layer);
