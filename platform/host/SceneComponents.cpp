/*
 * Fits screen-space canvases to the screen and picks the current camera and event system from the
 * live ones. A scaler's setters store a usable value and call Apply, which refreshes the canvas on
 * the same object; that canvas then asks the scaler for its factor. Event systems share one list,
 * kept in the order they were enabled.
 */
#include "platform/host/SceneComponents.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/host/SceneWorld.h"
#include "platform/host/Screen.h"

namespace host {
namespace {

std::vector<Ref<EventSystem>>& EventSystems() {
  static std::vector<Ref<EventSystem>> list;
  return list;
}

}  // namespace

Camera* Camera::Main() {
  for (const auto& o : World::Objects()) {
    if (o->IsDestroying()) continue;
    // Looks at each camera of the object, so a disabled first one does not hide an enabled second.
    for (Camera* c : o->GetComponents<Camera>()) {
      if (c->isActiveAndEnabled()) return c;
    }
  }
  return nullptr;
}

void Canvas::SetRenderMode(CanvasRenderMode mode) {
  renderMode_ = mode;
  Refresh();
}

// The search starts at the parent because GetComponentInParent looks at its own object first and
// would find this canvas.
bool Canvas::isRootCanvas() const {
  Transform* parent = transform()->parent();
  return !parent || !parent->sceneObject()->GetComponentInParent<Canvas>();
}

void Canvas::Awake() { Refresh(); }

void Canvas::Refresh() {
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  // A disabled scaler counts as none. That is why its OnDisable also calls Apply: the factor falls
  // back to 1 at once.
  scaleFactor_ = scaler && scaler->isActiveAndEnabled() ? scaler->ComputeScaleFactor() : 1.0f;
  if (renderMode_ == CanvasRenderMode::WorldSpace || !isRootCanvas()) return;
  auto* rect = dynamic_cast<LayoutRect*>(transform());
  if (!rect) return;
  // A factor of 0 or NaN, as a zero-sized screen can give, would spoil the division, so 1 stands
  // in for it here. A 1920x1080 screen at factor 2 gives a size of 960x540 and a scale of 2.
  float f = scaleFactor_ > 0 ? scaleFactor_ : 1.0f;
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0, 0});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta({static_cast<float>(Screen::Width()) / f, static_cast<float>(Screen::Height()) / f});
  rect->SetLocalScale({f, f, f});
}

void Canvas::RefreshAll() {
  // Collected first because resizing runs component hooks, which may change the world's objects;
  // the Ref skips a canvas destroyed meanwhile.
  std::vector<Ref<Canvas>> canvases;
  for (const auto& o : World::Objects()) {
    if (o->IsDestroying() || !o->activeInHierarchy()) continue;
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) canvases.emplace_back(c);
  }
  for (const Ref<Canvas>& c : canvases) {
    if (c) c->Refresh();
  }
}

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
  scaleMode_ = mode;
  Apply();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
  // The lower bound keeps ComputeScaleFactor from dividing by zero.
  referenceResolution_ = {std::max(resolution.x, 1e-5f), std::max(resolution.y, 1e-5f)};
  Apply();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
  matchMode_ = mode;
  Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  // NaN is handled first because clamp would let it through.
  match_ = std::isnan(match) ? 0.0f : std::clamp(match, 0.0f, 1.0f);
  Apply();
}

void CanvasScaler::SetScaleFactor(float factor) {
  scaleFactor_ = std::isfinite(factor) && factor > 0 ? factor : 1.0f;
  Apply();
}

float CanvasScaler::ComputeScaleFactor() const {
  float w = static_cast<float>(Screen::Width());
  float h = static_cast<float>(Screen::Height());
  switch (scaleMode_) {
    case ScaleMode::ConstantPixelSize:
      return scaleFactor_;
    case ScaleMode::ConstantPhysicalSize: {
      float dpi = Screen::Dpi() > 0 ? Screen::Dpi() : 96.0f;
      return dpi / 96.0f;
    }
    case ScaleMode::ScaleWithScreenSize:
      break;
  }
  float rw = w / referenceResolution_.x;
  float rh = h / referenceResolution_.y;
  switch (matchMode_) {
    case ScreenMatchMode::Expand:
      return std::min(rw, rh);
    case ScreenMatchMode::Shrink:
      return std::max(rw, rh);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Blending logarithms makes opposite ratios cancel: with rw 2, rh 0.5 and match 0.5 the logs 1
  // and -1 meet at 0, a factor of 1, where a plain average gives 1.25.
  float logW = std::log2(rw);
  float logH = std::log2(rh);
  return std::exp2(logW + (logH - logW) * match_);
}

void CanvasScaler::Apply() {
  if (Canvas* canvas = GetComponent<Canvas>()) canvas->Refresh();
}

void CanvasScaler::OnDisable() { Apply(); }

EventSystem* EventSystem::Current() {
  auto& list = EventSystems();
  std::erase_if(list, [](const Ref<EventSystem>& r) { return !r; });
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    EventSystem* e = it->get();
    if (e && !e->IsDestroying() && e->isActiveAndEnabled()) return e;
  }
  return nullptr;
}

void EventSystem::OnEnable() {
  auto& list = EventSystems();
  // Dropping its own entry first avoids duplicates and moves a re-enabled system to the end, where
  // Current looks first.
  std::erase_if(list, [this](const Ref<EventSystem>& r) { return !r || r.get() == this; });
  list.emplace_back(this);
}

// Nothing to undo: the entry stays listed, and Current passes over it while it is disabled.
void EventSystem::OnDisable() {}

}  // namespace host
