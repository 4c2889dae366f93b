#pragma once

#include "platform/host/SceneObject.h"
#include "platform/host/UiComponents.h"

// Makes the image on its object cover its parent rectangle once, when it starts: the image takes its
// sprite's pixel size and one scale on all axes so that it fills one dimension of the parent exactly and
// overflows the other. Later changes of the parent's size are not followed. Without a sprite, or with a
// sprite or parent of no size, nothing changes.
class FullScreenUIScaler final : public host::Component {
 public:
  void Awake() override;
  void Start() override;

 private:
  host::Image* m_image = nullptr;
};
