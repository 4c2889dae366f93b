/*
 * Carries out the calls that create, destroy, activate and enable scene objects and their
 * components. Ownership, destruction marks and scene moves are handed to World, while the active
 * and enabled flags are kept here. A change of either flag leads to hooks only where the effective
 * state changes, and hooks called from here run through World::Guard.
 */
#include "platform/host/SceneObject.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/host/HostLog.h"
#include "platform/host/SceneWorld.h"

namespace host {
namespace {

void CollectSubtree(SceneObject* object, std::vector<std::pair<SceneObject*, bool>>& out) {
  out.emplace_back(object, object->activeInHierarchy());
  for (Transform* child : object->transform()->children()) CollectSubtree(child->sceneObject(), out);
}

}  // namespace

SceneObject::SceneObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
  return World::NewObject(std::move(name), parent, false);
}

SceneObject* SceneObject::CreateWithLayout(std::string name, Transform* parent) {
  return World::NewObject(std::move(name), parent, true);
}

void SceneObject::Destroy(SceneObject* object) {
  if (object) World::MarkDestroy(object);
}

void SceneObject::Destroy(Component* component) {
  if (!component) return;
  if (component == component->sceneObject()->transform()) {
    LogWarning("A transform cannot be destroyed on its own; destroy its object instead.");
    return;
  }
  World::MarkDestroy(component);
}

void SceneObject::KeepAcrossLoads(SceneObject* object) {
  if (!object) return;
  Transform* root = object->transform();
  while (root->parent()) root = root->parent();
  World::MoveToScene(root->sceneObject(), World::KeptScene());
}

SceneObject* SceneObject::Find(std::string_view name) {
  for (const auto& o : World::Objects()) {
    if (o->name() == name && o->activeInHierarchy() && !o->IsDestroying()) return o.get();
  }
  return nullptr;
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    LogWarning("A layer must be from 0 to 31; the layer is unchanged.");
    return;
  }
  layer_ = layer;
}

// Worked out by walking up on every call, so a new parent or a changed ancestor counts at once.
bool SceneObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    if (!t->sceneObject()->active_) return false;
  }
  return true;
}

void SceneObject::SetActive(bool active) {
  if (active_ == active) return;
  std::vector<std::pair<SceneObject*, bool>> before;
  // The old states must be taken before the flag changes, or no difference could be seen below. A
  // child that is itself inactive reads false both times and is not told.
  CollectSubtree(this, before);
  active_ = active;
  for (auto& [object, was] : before) {
    if (object->activeInHierarchy() != was) World::ActivationChanged(object, was);
  }
}

// Unlike GetComponent, this includes components already marked for destruction.
std::vector<Component*> SceneObject::components() const {
  std::vector<Component*> out;
  for (const auto& c : components_) out.push_back(c.get());
  return out;
}

void SceneObject::Attach(std::unique_ptr<Component> component) { World::Own(this, std::move(component)); }

Transform* Component::transform() const { return object_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || this == object_->transform()) return;
  enabled_ = enabled;
  // Before Awake, or on an inactive object, only the flag changes and no hook runs.
  if (!awoken_ || !object_->activeInHierarchy()) return;
  if (enabled && !enableCalled_) {
    // Set before the hook so that nested calls pair up: if OnEnable calls SetEnabled(false), that
    // call sees true here and runs OnDisable.
    enableCalled_ = true;
    World::Guard([this] { OnEnable(); });
  } else if (!enabled && enableCalled_) {
    enableCalled_ = false;
    World::Guard([this] { OnDisable(); });
  }
}

// Does not look at IsDestroying; callers that care, such as EventSystem::Current, test it as well.
bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

tasks::TaskOwner::Id Component::StartRoutine(tasks::Task<> routine) {
  // Only the object's state matters here: a disabled component on an active object can still start
  // a routine.
  if (IsDestroying() || object_->IsDestroying() || !object_->activeInHierarchy()) {
    LogWarning("A routine cannot start on an inactive or destroyed object: " + object_->name());
    routine.Cancel();
    return 0;
  }
  return routines_.Start(std::move(routine));
}

void Component::StopRoutine(tasks::TaskOwner::Id id) { routines_.Stop(id); }
void Component::StopAllRoutines() { routines_.StopAll(); }

}  // namespace host
