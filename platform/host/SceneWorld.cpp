/*
 * Keeps scenes, objects and queued work in one shared WorldState and runs the frame phases over
 * it. Loads and destroys are queued when asked for and carried out later, by RunSceneLoads and
 * RunDestroys, so a hook's request does not free objects in the middle of a phase. Hooks run
 * through Guard and may change the world, so the code walks copies made of Refs and checks state
 * again after a call. Teardown takes object trees out, for single loads, destroys and Reset alike.
 * The Scenes functions only pass calls on to World.
 */
#include "platform/host/SceneWorld.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/host/HostLog.h"
#include "platform/host/SceneComponents.h"

namespace host {
namespace {

// A load waiting for RunSceneLoads; op is shared with the caller of QueueLoad, who reads the
// outcome from it.
struct PendingLoad {
  std::shared_ptr<SceneLoad> op;
  LoadSceneMode mode;
};

struct WorldState {
  // Every scene ever made stays allocated for the run, so a pointer to an unloaded one stays readable.
  std::vector<std::unique_ptr<Scene>> allScenes;
  // In load order, pointing into allScenes.
  std::vector<Scene*> loaded;
  // Made on first use and never put in loaded, which is why a single load passes it by.
  Scene* kept = nullptr;
  Scene* active = nullptr;
  std::vector<std::unique_ptr<SceneObject>> objects;  // in creation order
  // Refs, because an object may be gone before RunDestroys gets to it, for example when a single
  // load has torn it down.
  std::vector<Ref<SceneObject>> doomedObjects;
  std::vector<Ref<Component>> doomedComponents;
  std::vector<PendingLoad> loads;
  std::vector<std::pair<std::string, Scenes::Builder>> builders;
};

WorldState& W() {
  static WorldState state;
  return state;
}

}  // namespace

// Scene::rootObjects lives here, next to the object list.
std::vector<SceneObject*> Scene::rootObjects() const {
  std::vector<SceneObject*> out;
  // A scene has no object list of its own; each object points to its scene, so the whole list is
  // searched.
  for (const auto& o : W().objects) {
    if (o->scene() == this && !o->transform()->parent()) out.push_back(o.get());
  }
  return out;
}

// Catching here keeps one throwing hook from cutting short the phase for the components after it.
void World::Guard(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    LogException(e.what());
  } catch (...) {
    LogException("Unknown exception in a scene component");
  }
}

// Picks a scene when none is active: the first loaded one or, with nothing loaded, a new
// "Untitled".
Scene* World::ActiveScene() {
  WorldState& w = W();
  if (!w.active) {
    if (w.loaded.empty()) {
      w.allScenes.push_back(std::unique_ptr<Scene>(new Scene("Untitled")));
      w.loaded.push_back(w.allScenes.back().get());
    }
    w.active = w.loaded.front();
  }
  return w.active;
}

bool World::SetActiveScene(Scene* scene) {
  WorldState& w = W();
  // The kept scene is not in loaded, so it is refused as well.
  if (!scene || std::find(w.loaded.begin(), w.loaded.end(), scene) == w.loaded.end()) return false;
  w.active = scene;
  return true;
}

std::vector<Scene*> World::LoadedScenes() {
  // Called for its side effect: a fresh world gets its "Untitled" scene before the list is read.
  ActiveScene();
  return W().loaded;
}

Scene* World::KeptScene() {
  WorldState& w = W();
  if (!w.kept) {
    w.allScenes.push_back(std::unique_ptr<Scene>(new Scene("KeptAcrossLoads")));
    w.kept = w.allScenes.back().get();
  }
  return w.kept;
}

const std::vector<std::unique_ptr<SceneObject>>& World::Objects() { return W().objects; }

SceneObject* World::NewObject(std::string name, Transform* parent, bool layout) {
  // A parent's scene wins over the active one, so a tree stays in one scene.
  Scene* scene = parent ? parent->sceneObject()->scene() : ActiveScene();
  W().objects.push_back(std::unique_ptr<SceneObject>(new SceneObject(std::move(name), scene)));
  SceneObject* object = W().objects.back().get();
  std::unique_ptr<Transform> transform;
  if (layout) {
    transform = std::make_unique<LayoutRect>();
  } else {
    transform = std::make_unique<Transform>();
  }
  // Set before Own, which may already run hooks on the object.
  object->transform_ = transform.get();
  Own(object, std::move(transform));
  // Comes after Own, which links the transform to its object; SetParent needs that link. False
  // keeps the local values as they were made.
  if (parent) object->transform_->SetParent(parent, false);
  return object;
}

// Attaches a component and, on an active object, wakes and enables it at once. On an inactive one
// both wait until ActivationChanged reports the object active.
void World::Own(SceneObject* object, std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->object_ = object;
  object->components_.push_back(std::move(component));
  if (!object->activeInHierarchy()) return;
  Ref<Component> ref(c);
  // The flags are set before their hooks, so a hook that toggles the object cannot make the same
  // call happen twice.
  c->awoken_ = true;
  Guard([c] { c->Awake(); });
  // Awake may have destroyed or disabled the component or deactivated the object, so everything is
  // checked again.
  if (ref && c->enabled_ && !c->enableCalled_ && object->activeInHierarchy()) {
    c->enableCalled_ = true;
    Guard([c] { c->OnEnable(); });
  }
}

// Called after the change, with the state from before it. awoken_ lets Awake run once in a
// component's life, while enableCalled_ pairs each OnEnable with one OnDisable.
void World::ActivationChanged(SceneObject* object, bool wasActive) {
  // A copy, since the hooks below may add or remove components.
  std::vector<Ref<Component>> components(object->components_.size());
  for (size_t i = 0; i < components.size(); ++i) components[i] = object->components_[i].get();
  for (const Ref<Component>& ref : components) {
    Component* c = ref.get();
    if (!c) continue;
    if (!wasActive) {
      if (!c->awoken_) {
        c->awoken_ = true;
        Guard([c] { c->Awake(); });
      }
      if (ref && c->enabled_ && !c->enableCalled_ && object->activeInHierarchy()) {
        c->enableCalled_ = true;
        Guard([c] { c->OnEnable(); });
      }
    } else {
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        Guard([c] { c->OnDisable(); });
      }
      // Routines stop for disabled components too, not just for those that got OnDisable.
      if (ref) c->StopAllRoutines();
    }
  }
}

void World::MarkDestroy(SceneObject* object) {
  if (object->destroying_) return;
  std::vector<SceneObject*> subtree{object};
  // The list grows while it is walked, which takes in the whole subtree; an index stays valid when
  // push_back reallocates.
  for (size_t i = 0; i < subtree.size(); ++i) {
    subtree[i]->destroying_ = true;
    for (const auto& c : subtree[i]->components_) c->destroying_ = true;
    for (Transform* child : subtree[i]->transform()->children()) subtree.push_back(child->sceneObject());
  }
  // Only the top object is queued, because Teardown takes its children along.
  W().doomedObjects.emplace_back(object);
}

void World::MarkDestroy(Component* component) {
  if (component->destroying_) return;
  component->destroying_ = true;
  W().doomedComponents.emplace_back(component);
}

// Objects below move too, which keeps a tree within one scene.
void World::MoveToScene(SceneObject* object, Scene* scene) {
  std::vector<SceneObject*> subtree{object};
  for (size_t i = 0; i < subtree.size(); ++i) {
    subtree[i]->scene_ = scene;
    for (Transform* child : subtree[i]->transform()->children()) subtree.push_back(child->sceneObject());
  }
}

// Runs the closing hooks in order, OnDisable before OnDestroy, but leaves freeing to the caller. A
// component that was never awoken gets no OnDestroy.
void World::TeardownComponent(Component* c) {
  Ref<Component> ref(c);
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    Guard([c] { c->OnDisable(); });
  }
  if (ref && c->awoken_) Guard([c] { c->OnDestroy(); });
  if (ref) c->StopAllRoutines();
}

void World::Teardown(SceneObject* object) {
  Ref<SceneObject> self(object);
  // Children first, each with its whole tree.
  while (self && !object->transform()->children().empty()) {
    Teardown(object->transform()->children().back()->sceneObject());
  }
  if (!self) return;
  object->destroying_ = true;
  // The transform goes last, so hooks still see the hierarchy.
  for (size_t i = object->components_.size(); i-- > 0;) {
    if (!self) return;
    // A hook may have shortened the list, so the index is checked before use. NewObject adds the
    // transform first, at index 0, so counting down reaches it last.
    if (i < object->components_.size()) TeardownComponent(object->components_[i].get());
  }
  if (!self) return;
  if (Transform* parent = object->transform()->parent()) std::erase(parent->children_, object->transform());
  std::vector<std::unique_ptr<SceneObject>>& all = W().objects;
  auto it = std::find_if(all.begin(), all.end(), [&](const auto& o) { return o.get() == object; });
  if (it != all.end()) {
    // Moved out before the erase, so the destructors run at the end of this block, when the list
    // no longer holds the object.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    all.erase(it);
  }
}

// Picks the wanted components first, in creation order of their objects, then calls them. Those
// added during the phase wait for the next one; those destroyed or disabled meanwhile are skipped.
void World::ForEachComponent(const std::function<void(Component&)>& call,
                             const std::function<bool(const Component&)>& wanted) {
  std::vector<Ref<Component>> snapshot;
  for (const auto& o : W().objects) {
    if (o->destroying_ || !o->activeInHierarchy()) continue;
    for (const auto& c : o->components_) {
      if (wanted(*c)) snapshot.emplace_back(c.get());
    }
  }
  for (const Ref<Component>& ref : snapshot) {
    Component* c = ref.get();
    if (!c || c->destroying_ || c->object_->destroying_ || !c->isActiveAndEnabled()) continue;
    Guard([&] { call(*c); });
  }
}

void World::RunSceneLoads() {
  WorldState& w = W();
  // Taking the queue first means that a load requested by a builder or hook waits for the next
  // run.
  std::vector<PendingLoad> loads = std::exchange(w.loads, {});
  for (PendingLoad& load : loads) {
    auto builder = std::find_if(w.builders.begin(), w.builders.end(),
                                [&](const auto& b) { return b.first == load.op->name(); });
    if (builder == w.builders.end()) {
      LogError("Scene '" + load.op->name() + "' cannot be loaded: no scene of that name is registered.");
      load.op->done_ = true;
      continue;
    }
    if (load.mode == LoadSceneMode::Single) {
      // Emptied before the teardown, so hooks already find the old scenes unloaded.
      std::vector<Scene*> old = std::exchange(w.loaded, {});
      for (Scene* scene : old) {
        scene->loaded_ = false;
        for (SceneObject* root : scene->rootObjects()) Teardown(root);
      }
      w.active = nullptr;
    }
    w.allScenes.push_back(std::unique_ptr<Scene>(new Scene(load.op->name())));
    Scene* scene = w.allScenes.back().get();
    w.loaded.push_back(scene);
    Scene* previous = w.active;
    w.active = scene;
    Scenes::Builder build = builder->second;  // a builder may register scenes
    Guard([&] { build(*scene); });
    // After a single load previous is null and the new scene stays active. An additive load gives
    // the active place back, even if the builder chose another scene.
    if (load.mode == LoadSceneMode::Additive && previous) w.active = previous;
    // Guard swallows what a builder throws, so such a load still ends with its scene and the
    // objects made up to then.
    load.op->scene_ = scene;
    load.op->done_ = true;
  }
}

void World::RunLayout() {
  Canvas::RefreshAll();
  // Only roots are collected, since CheckDimensions walks down by itself; Refs, because its
  // handlers may destroy other roots.
  std::vector<Ref<LayoutRect>> roots;
  for (const auto& o : W().objects) {
    if (o->transform()->parent()) continue;
    if (auto* rect = dynamic_cast<LayoutRect*>(o->transform())) roots.emplace_back(rect);
  }
  for (const Ref<LayoutRect>& r : roots) {
    if (r) r->CheckDimensions();
  }
}

// This phase comes before RunStarts in a frame, so a component's first FixedUpdate comes no sooner
// than the frame after its Start.
void World::RunFixedUpdate() {
  ForEachComponent([](Component& c) { c.FixedUpdate(); }, [](const Component& c) { return c.started_; });
}

void World::RunStarts() {
  ForEachComponent(
      [](Component& c) {
        if (c.started_) return;
        // Set before Start, so a Start that throws is not tried again next frame.
        c.started_ = true;
        c.Start();
      },
      [](const Component& c) { return c.awoken_ && !c.started_; });
}

void World::RunUpdates() {
  ForEachComponent([](Component& c) { c.Update(); }, [](const Component& c) { return c.started_; });
}

void World::RunLateUpdates() {
  ForEachComponent([](Component& c) { c.LateUpdate(); }, [](const Component& c) { return c.started_; });
}

void World::RunDestroys() {
  WorldState& w = W();
  // Hooks may destroy more; go on until nothing is left.
  while (!w.doomedObjects.empty() || !w.doomedComponents.empty()) {
    // Components go before objects, and the queue is swapped out because hooks may add to it
    // during the loop.
    std::vector<Ref<Component>> components = std::exchange(w.doomedComponents, {});
    for (const Ref<Component>& ref : components) {
      Component* c = ref.get();
      if (!c) continue;
      TeardownComponent(c);
      // A hook may have removed the component already; c is then no longer valid.
      if (!ref) continue;
      auto& list = c->object_->components_;
      auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
      if (it != list.end()) {
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
      }
    }
    std::vector<Ref<SceneObject>> objects = std::exchange(w.doomedObjects, {});
    for (const Ref<SceneObject>& ref : objects) {
      if (SceneObject* o = ref.get()) Teardown(o);
    }
  }
}

void World::Reset() {
  WorldState& w = W();
  // The search starts afresh after each root, as hooks may add or remove objects.
  while (!w.objects.empty()) {
    // Roots last-made first; Teardown takes each tree out of the list.
    SceneObject* root = nullptr;
    for (auto it = w.objects.rbegin(); it != w.objects.rend(); ++it) {
      if (!(*it)->transform()->parent()) {
        root = it->get();
        break;
      }
    }
    if (!root) break;
    Teardown(root);
  }
  // Drops builders and queued loads too, and frees the scenes, so a Scene pointer taken before
  // Reset must not be used after it.
  w = WorldState{};
  Canvas::ResetAll();
}

// The name is not checked here; an unknown one fails only when RunSceneLoads gets to it.
std::shared_ptr<SceneLoad> World::QueueLoad(std::string name, LoadSceneMode mode) {
  auto op = std::make_shared<SceneLoad>(std::move(name));
  W().loads.push_back({op, mode});
  return op;
}

void World::RegisterBuilder(std::string name, Scenes::Builder builder) {
  for (auto& b : W().builders) {
    if (b.first == name) {
      b.second = std::move(builder);
      return;
    }
  }
  W().builders.emplace_back(std::move(name), std::move(builder));
}

bool World::HasBuilder(std::string_view name) {
  for (const auto& b : W().builders) {
    if (b.first == name) return true;
  }
  return false;
}

void Scenes::Register(std::string name, Builder builder) {
  World::RegisterBuilder(std::move(name), std::move(builder));
}
bool Scenes::IsRegistered(std::string_view name) { return World::HasBuilder(name); }
std::shared_ptr<SceneLoad> Scenes::Load(std::string name, LoadSceneMode mode) {
  return World::QueueLoad(std::move(name), mode);
}
Scene* Scenes::Active() { return World::ActiveScene(); }
bool Scenes::SetActive(Scene* scene) { return World::SetActiveScene(scene); }
std::vector<Scene*> Scenes::Loaded() { return World::LoadedScenes(); }
Scene* Scenes::GetByName(std::string_view name) {
  // With one scene loaded twice, the copy loaded first is returned.
  for (Scene* s : World::LoadedScenes()) {
    if (s->name() == name) return s;
  }
  return nullptr;
}
Scene* Scenes::KeptAcrossLoads() { return World::KeptScene(); }

}  // namespace host
