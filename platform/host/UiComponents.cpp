/*
 * Finds an image's layout rectangle by a dynamic cast and fits it to the sprite, one axis at a
 * time.
 */
#include "platform/host/UiComponents.h"

namespace host {

LayoutRect* Image::rectTransform() const { return dynamic_cast<LayoutRect*>(transform()); }

void Image::SetNativeSize() {
  LayoutRect* rect = rectTransform();
  if (!rect || !sprite_) return;
  rect->SetSizeWithCurrentAnchors(Axis::Horizontal, sprite_->width);
  rect->SetSizeWithCurrentAnchors(Axis::Vertical, sprite_->height);
}

}  // namespace host
