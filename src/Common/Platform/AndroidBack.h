#pragma once

#include "platform/host/SceneObject.h"

namespace Match3 {

// Reads the back key (Escape) every frame; a release takes no action yet.
class AndroidBack final : public host::Component {
 public:
  void Update() override;
};

}  // namespace Match3
