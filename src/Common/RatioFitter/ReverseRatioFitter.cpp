/*
 * Keeps one dimension of a rectangle equal to what its parent has left beside a region of the set
 * ratio. The setters only mark the size dirty and the next Update applies it, whereas a reported
 * dimension change is applied at once.
 */
#include "Common/RatioFitter/ReverseRatioFitter.h"

void ReverseRatioFitter::setAspectMode(AspectMode mode) {
  m_AspectMode = mode;
  SetDirty();
}

void ReverseRatioFitter::setAspectRatio(float ratio) {
  m_AspectRatio = ratio;
  SetDirty();
}

void ReverseRatioFitter::Update() {
  if (!m_dirty) return;
  // Cleared even when UpdateRect then returns early; OnEnable sets it again, so a component that
  // was disabled still gets its size later.
  m_dirty = false;
  UpdateRect();
}

void ReverseRatioFitter::OnDisable() {
  if (host::LayoutRect* rect = Rect()) {
    rect->SetDriven(this, host::kDrivenNone);
    rect->MarkLayoutForRebuild();
  }
}

host::LayoutRect* ReverseRatioFitter::Rect() {
  if (m_Rect == nullptr) m_Rect = dynamic_cast<host::LayoutRect*>(transform());
  return m_Rect;
}

void ReverseRatioFitter::UpdateRect() {
  host::LayoutRect* rect = Rect();
  // Setting the size reports a size change back; the nested call has nothing left to do.
  if (rect == nullptr || updating_ || !isActiveAndEnabled()) return;
  updating_ = true;
  // Releases the axis held under the previous mode, so a switch of mode or to None leaves no stale
  // claim.
  rect->SetDriven(this, host::kDrivenNone);
  const auto* parent = dynamic_cast<const host::LayoutRect*>(rect->parent());
  const host::Vector2 parentSize = parent ? parent->rect().size() : host::Vector2(0, 0);
  const host::Vector2 own = rect->rect().size();
  switch (m_AspectMode) {
    case WidthControlsHeight:
      rect->SetDriven(this, host::kDrivenSizeDeltaY);
      // With a parent height of 1000, an own width of 400 and a ratio of 2, the height becomes
      // 1000 - 200 = 800.
      rect->SetSizeWithCurrentAnchors(host::Axis::Vertical, parentSize.y - own.x / m_AspectRatio);
      break;
    case HeightControlsWidth:
      rect->SetDriven(this, host::kDrivenSizeDeltaX);
      rect->SetSizeWithCurrentAnchors(host::Axis::Horizontal, parentSize.x - own.y * m_AspectRatio);
      break;
    default:
      break;
  }
  updating_ = false;
}
