#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/host/HostMath.h"
#include "platform/tasks/TaskOwner.h"

// The scene model: objects in scenes, each with a transform and components. No rendering; what the
// system reads and writes of scene objects is kept and computed.
//
// Lifecycle of a component (all on the main thread, exceptions from hooks are logged and the frame goes
// on):
//   - Awake when it is added to an object that is active in the hierarchy, else when the object first
//     becomes active; OnEnable right after, and whenever it is enabled again while active.
//   - Start once, before its first Update, in the frame loop's next Start phase (the same frame when it
//     was added by a scene load or a frame service, else the next frame).
//   - FixedUpdate per fixed step, Update and LateUpdate per frame, while enabled and active (FrameLoop.h).
//   - OnDisable when disabled, deactivated or before destruction; OnDestroy when destroyed.
//   - Its routines (StartRoutine) are stopped when the object is deactivated or destroyed: their frames
//     are destroyed and never resume.
// Destroy marks an object or component; it is removed at the end of the frame (children first) and gets
// no more updates meanwhile. Pointers to destroyed things dangle: keep a Ref to test whether one lives.
namespace host {

class Component;
class Scene;
class SceneObject;
class Transform;
class LayoutRect;

// What the scene holds: it knows whether it still exists.
class Object {
 public:
  Object() : alive_(std::make_shared<bool>(true)) {}
  virtual ~Object() { *alive_ = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Marked by Destroy; removed at the end of the frame.
  bool IsDestroying() const { return destroying_; }

 private:
  template <class T>
  friend class Ref;
  friend class SceneObject;
  friend class World;
  std::shared_ptr<bool> alive_;
  bool destroying_ = false;
};

// A reference that reads empty once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : target_(target), alive_(target ? target->alive_ : nullptr) {}  // NOLINT: implicit
  T* get() const { return alive_ && *alive_ ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  T* target_ = nullptr;
  std::shared_ptr<bool> alive_;
};

class Component : public Object {
 public:
  ~Component() override = default;

  SceneObject* sceneObject() const { return object_; }
  Transform* transform() const;
  template <class T>
  T* GetComponent() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Runs a task as a routine of this component: resumed by the frame loop, stopped (its frame destroyed,
  // never resumed) when the object is deactivated or destroyed. Returns the id for StopRoutine; 0 when
  // it completed at once, or was refused (with a warning) because the object is inactive or destroyed.
  tasks::TaskOwner::Id StartRoutine(tasks::Task<> routine);
  void StopRoutine(tasks::TaskOwner::Id id);
  void StopAllRoutines();

  // Hooks; see the lifecycle above.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The size of the object's layout rectangle changed.
  virtual void OnRectDimensionsChanged() {}

 private:
  friend class SceneObject;
  friend class World;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable was the last of OnEnable/OnDisable to be called
  tasks::TaskOwner routines_;
};

// Position, rotation and scale of an object relative to its parent, and its place in the hierarchy.
// World values compose the parent's: position = parent position + parent rotation * (parent scale *
// local position), scale per axis (lossyScale, which ignores the shear that rotated non-uniform scales
// would make).
class Transform : public Component {
 public:
  Transform* parent() const { return parent_; }
  // A parent of null makes the object a root of its scene; the object moves to the parent's scene.
  // With `worldPositionStays` the world position, rotation and scale are kept (as far as a zero scale
  // allows). A parent that is the object itself or below it is refused with a warning.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  // None for an index out of range.
  Transform* GetChild(int index) const;
  // A direct child by name, or by a path of names separated by "/"; none when missing.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;

  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) { localRotation_ = q; }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) { localScale_ = s; }

  Vector3 position() const;
  void SetPosition(const Vector3& world);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 lossyScale() const;

 protected:
  virtual void OnHierarchyChanged() {}

 private:
  friend class SceneObject;
  friend class World;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_{1, 1, 1};
};

enum class Axis { Horizontal = 0, Vertical = 1 };

// Properties of a layout rectangle that a layout component drives (sets itself each layout pass).
enum DrivenProperties : uint32_t {
  kDrivenNone = 0,
  kDrivenAnchoredPositionX = 1u << 0,
  kDrivenAnchoredPositionY = 1u << 1,
  kDrivenAnchorMinX = 1u << 2,
  kDrivenAnchorMinY = 1u << 3,
  kDrivenAnchorMaxX = 1u << 4,
  kDrivenAnchorMaxY = 1u << 5,
  kDrivenSizeDeltaX = 1u << 6,
  kDrivenSizeDeltaY = 1u << 7,
  kDrivenPivotX = 1u << 8,
  kDrivenPivotY = 1u << 9,
  kDrivenScale = 1u << 10,
  kDrivenRotation = 1u << 11,
};

// The transform of a user-interface object: a rectangle placed by anchors (fractions of the parent
// rectangle), an anchored position, a size difference and a pivot. Its size is the parent size times the
// anchor span plus sizeDelta (a parent that is not a layout rectangle counts as size 0, so a root's size
// is its sizeDelta; a canvas sets that to the screen). When its size changes, by its own setters or a
// parent's, the components of its object get OnRectDimensionsChanged at once.
class LayoutRect final : public Transform {
 public:
  LayoutRect() = default;

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v);

  // The lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 v);

  // In the rectangle's own space: lower-left corner at -pivot * size.
  Rect rect() const;
  // Sets sizeDelta on one axis so that the size becomes `size` with the current anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The properties `driver` drives, replacing what it drove before (kDrivenNone releases them all).
  void SetDriven(const Component* driver, uint32_t properties);
  // Every property driven by anyone.
  uint32_t driven() const;
  // Asks for the layout to be worked out again: sizes are checked now (and changes told). Counted, so
  // that tests can see who asked.
  void MarkLayoutForRebuild();
  int rebuildRequests() const { return rebuildRequests_; }
  uint32_t drivenBy(const Component* driver) const;

 protected:
  void OnHierarchyChanged() override { CheckDimensions(); }

 private:
  friend class World;
  Vector2 ParentSize() const;
  void CheckDimensions();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 lastSize_{100, 100};
  int rebuildRequests_ = 0;
  std::vector<std::pair<const Component*, uint32_t>> drivers_;
};

class SceneObject final : public Object {
 public:
  // A new active object in the active scene, or under `parent` (and in its scene), with a plain
  // transform; CreateWithLayout gives it a layout rectangle instead (user-interface objects).
  static SceneObject* Create(std::string name, Transform* parent = nullptr);
  static SceneObject* CreateWithLayout(std::string name, Transform* parent = nullptr);

  // Marks the object and everything below it; removed at the end of the frame.
  static void Destroy(SceneObject* object);
  static void Destroy(Component* component);
  // Moves the object's root (with its whole tree) to the scene kept across single loads.
  static void KeepAcrossLoads(SceneObject* object);
  // The first object with that name in the loaded scenes (active ones only), or none.
  static SceneObject* Find(std::string_view name);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // 0 to 31; others are refused with a warning.
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  // Adds a component made from the arguments; see the lifecycle above.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  // The first component of type T that is not being destroyed, or none.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    }
    return out;
  }
  // This object's component of type T, else the nearest ancestor's.
  template <class T>
  T* GetComponentInParent() const;
  // This object's component of type T, else the first one depth-first below it.
  template <class T>
  T* GetComponentInChildren() const;

  // Every component, in the order added (the transform first).
  std::vector<Component*> components() const;

 private:
  friend class Transform;
  friend class World;
  SceneObject(std::string name, Scene* scene);
  void Attach(std::unique_ptr<Component> component);

  std::string name_;
  int layer_ = 0;
  bool active_ = true;
  Scene* scene_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    if (T* c = t->sceneObject()->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren() const {
  if (T* c = GetComponent<T>()) return c;
  for (Transform* child : transform_->children()) {
    if (T* c = child->sceneObject()->GetComponentInChildren<T>()) return c;
  }
  return nullptr;
}

}  // namespace host
