#pragma once

#include "platform/host/SceneComponents.h"

namespace Match3::Util {

// Makes the canvas scaler on its object follow the screen width on screens taller than its reference
// resolution and the height otherwise, widening the reference resolution to the screen's aspect.
class CanvasAdapter final : public host::Component {
 public:
  // The scaler's reference resolution when the adapter was made.
  host::Vector2 initialDesignResolution() const { return initialDesignResolution_; }

  void Awake() override;

 private:
  void Fit();
  host::Vector2 initialDesignResolution_;
};

}  // namespace Match3::Util
