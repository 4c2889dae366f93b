/*
 * Implements the transform tree and the sizing of layout rectangles. Only local values are stored:
 * world position, rotation and scale are worked out up the parent chain on each call, and the
 * setters convert world values back. SetParent changes the links and reports scene and activation
 * changes to World. A rectangle's size comes from its anchors, sizeDelta and parent, so setters
 * that affect it end in CheckDimensions, which notifies components and then visits the children.
 */
#include <cmath>

#include "platform/host/HostLog.h"
#include "platform/host/SceneObject.h"
#include "platform/host/SceneWorld.h"

namespace host {
namespace {

// A zero scale cannot be undone, so 0 is returned in place of infinity or NaN.
float SafeDivide(float a, float b) { return b == 0 ? 0.0f : a / b; }

// Nested size notifications stop here, so two components that keep resizing each other cannot hang.
constexpr int kMaxDimensionDepth = 16;
// Shared by all rectangles; it counts nested handlers and the walk down to children alike.
int dimensionDepth = 0;

}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(this))) {
    LogWarning("An object cannot become a child of itself or of an object below it: " +
               sceneObject()->name());
    return;
  }
  // World values and activation are read before the links change, because both depend on the old
  // parent.
  Vector3 worldPosition = position();
  Quaternion worldRotation = rotation();
  Vector3 worldScale = lossyScale();
  std::vector<std::pair<SceneObject*, bool>> before;
  std::vector<SceneObject*> subtree{sceneObject()};
  for (size_t i = 0; i < subtree.size(); ++i) {
    before.emplace_back(subtree[i], subtree[i]->activeInHierarchy());
    for (Transform* c : subtree[i]->transform()->children()) subtree.push_back(c->sceneObject());
  }
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    if (parent->sceneObject()->scene() != sceneObject()->scene()) {
      World::MoveToScene(sceneObject(), parent->sceneObject()->scene());
    }
  }
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1, 1, 1);
    // For example, a world scale of 2 under a parent scale of 4 becomes a local 0.5.
    localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                   SafeDivide(worldScale.z, parentScale.z)};
  }
  // Hooks run only once links, scene and placement are all in their final state.
  for (auto& [object, was] : before) {
    if (object->activeInHierarchy() != was) World::ActivationChanged(object, was);
  }
  OnHierarchyChanged();
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

// Follows names separated by slashes through direct children, taking the first match at each
// level. "a/b" finds b under the first a, even if a later a has a b and this one has not.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (at) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_) {
      if (c->sceneObject()->name() == name) {
        next = c;
        break;
      }
    }
    if (slash == std::string_view::npos) return const_cast<Transform*>(next);
    path.remove_prefix(slash + 1);
    at = next;
  }
  return nullptr;
}

// Counts the transform itself as its own child.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  // Parent scale, then rotation, then position: at x = 10 with scale 2 and no rotation, a local x
  // of 3 lands at 16. SetPosition undoes these steps in reverse, (16 - 10) / 2 = 3.
  return parent_->position() + parent_->rotation() * Vector3::Scale(parent_->lossyScale(), localPosition_);
}

void Transform::SetPosition(const Vector3& world) {
  if (!parent_) {
    localPosition_ = world;
    return;
  }
  Vector3 local = parent_->rotation().Inverse() * (world - parent_->position());
  Vector3 s = parent_->lossyScale();
  localPosition_ = {SafeDivide(local.x, s.x), SafeDivide(local.y, s.y), SafeDivide(local.z, s.z)};
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
  localRotation_ = parent_ ? parent_->rotation().Inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void LayoutRect::SetAnchorMin(Vector2 v) {
  anchorMin_ = v;
  CheckDimensions();
}
void LayoutRect::SetAnchorMax(Vector2 v) {
  anchorMax_ = v;
  CheckDimensions();
}
// Position and pivot do not enter into the size, so neither setter calls CheckDimensions.
void LayoutRect::SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
void LayoutRect::SetSizeDelta(Vector2 v) {
  sizeDelta_ = v;
  CheckDimensions();
}
void LayoutRect::SetPivot(Vector2 v) { pivot_ = v; }

Vector2 LayoutRect::offsetMin() const {
  return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 LayoutRect::offsetMax() const {
  return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x),
          anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

// Moves the lower-left corner and leaves the upper-right in place. With position 50, size 100 and
// pivot 0.5 the edges are 0 and 100; setting 20 gives size 80 and position 60, so edges 20 and
// 100.
void LayoutRect::SetOffsetMin(Vector2 v) {
  Vector2 d = v - offsetMin();
  sizeDelta_ -= d;
  anchoredPosition_ += Vector2(d.x * (1 - pivot_.x), d.y * (1 - pivot_.y));
  CheckDimensions();
}

void LayoutRect::SetOffsetMax(Vector2 v) {
  Vector2 d = v - offsetMax();
  sizeDelta_ += d;
  anchoredPosition_ += Vector2(d.x * pivot_.x, d.y * pivot_.y);
  CheckDimensions();
}

Vector2 LayoutRect::ParentSize() const {
  const auto* p = dynamic_cast<const LayoutRect*>(parent());
  return p ? p->rect().size() : Vector2();
}

Rect LayoutRect::rect() const {
  Vector2 p = ParentSize();
  // The anchors' share of the parent plus sizeDelta: a parent 400 wide, anchors 0.25 and 0.75 and
  // a delta of 20 give 220. The origin is the pivot, so x is -110 at pivot 0.5.
  float w = p.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
  float h = p.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
  return {-pivot_.x * w, -pivot_.y * h, w, h};
}

void LayoutRect::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vector2 p = ParentSize();
  if (axis == Axis::Horizontal) {
    // Solves the formula in rect() for sizeDelta: 300 wide in that parent needs 300 - 200 = 100.
    sizeDelta_.x = size - p.x * (anchorMax_.x - anchorMin_.x);
  } else {
    sizeDelta_.y = size - p.y * (anchorMax_.y - anchorMin_.y);
  }
  CheckDimensions();
}

void LayoutRect::SetDriven(const Component* driver, uint32_t properties) {
  // The old entry goes first, so a driver has at most one, and kDrivenNone simply removes it.
  std::erase_if(drivers_, [&](const auto& d) { return d.first == driver; });
  if (properties != kDrivenNone) drivers_.emplace_back(driver, properties);
}

uint32_t LayoutRect::driven() const {
  uint32_t all = kDrivenNone;
  for (const auto& d : drivers_) all |= d.second;
  return all;
}

uint32_t LayoutRect::drivenBy(const Component* driver) const {
  for (const auto& d : drivers_) {
    if (d.first == driver) return d.second;
  }
  return kDrivenNone;
}

void LayoutRect::MarkLayoutForRebuild() {
  ++rebuildRequests_;
  CheckDimensions();
}

void LayoutRect::CheckDimensions() {
  if (dimensionDepth >= kMaxDimensionDepth) return;
  ++dimensionDepth;
  Vector2 size = rect().size();
  if (!(size == lastSize_)) {
    // Stored before the handlers run, so a nested check at the same size does not notify again.
    lastSize_ = size;
    Ref<LayoutRect> self(this);
    for (Component* c : sceneObject()->components()) {
      Ref<Component> ref(c);
      World::Guard([&] {
        if (Component* live = ref.get(); live && !live->IsDestroying()) live->OnRectDimensionsChanged();
      });
    }
    // A handler may have destroyed this rectangle; only the global counter may be touched then.
    if (!self) {
      --dimensionDepth;
      return;
    }
  }
  // Children follow their parent's size; walk a copy, since a handler may re-parent.
  std::vector<Ref<Transform>> kids(children().begin(), children().end());
  for (const Ref<Transform>& child : kids) {
    if (auto* rect = dynamic_cast<LayoutRect*>(child.get())) rect->CheckDimensions();
  }
  --dimensionDepth;
}

}  // namespace host
