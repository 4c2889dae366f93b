/*
 * Awake looks up the image; Start sizes it to its sprite and scales it, leaving it untouched if
 * anything needed is missing.
 */
#include "Aot/UI/FullScreenUIScaler.h"

#include <cmath>

void FullScreenUIScaler::Awake() { m_image = GetComponent<host::Image>(); }

void FullScreenUIScaler::Start() {
  if (m_image == nullptr) m_image = GetComponent<host::Image>();
  if (m_image == nullptr || !m_image->sprite()) return;
  host::LayoutRect* rect = m_image->rectTransform();
  if (rect == nullptr) return;
  auto* parent = dynamic_cast<host::LayoutRect*>(rect->parent());
  if (parent == nullptr) return;
  const host::Rect parentRect = parent->rect();
  const float W = parentRect.width;
  const float H = parentRect.height;
  const host::Sprite& sprite = *m_image->sprite();
  const float w = sprite.width;
  const float h = sprite.height;
  const float p = sprite.pixelsPerUnit;
  // Every term below divides by one of these; a zero or broken size would give an infinite scale.
  const auto usable = [](float v) { return std::isfinite(v) && v > 0; };
  if (!usable(W) || !usable(H) || !usable(w) || !usable(h) || !usable(p)) return;

  rect->SetSizeWithCurrentAnchors(host::Axis::Horizontal, w);
  rect->SetSizeWithCurrentAnchors(host::Axis::Vertical, h);
  // A parent relatively wider than the sprite is filled by width, otherwise by height; p cancels
  // out. A 1000x1000 sprite gets scale 1.92 in a 1920x1080 parent and 2 in a 1000x2000 one.
  const float scale = W / H > (w / p) / (h / p) ? W / w : (w / p) * (H / (h / p)) / w;
  rect->SetLocalScale(host::Vector3(scale, scale, scale));
}
