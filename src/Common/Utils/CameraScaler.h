#pragma once

#include <functional>

#include "platform/host/SceneComponents.h"

namespace Match3::Util {

// Fits the camera on its object to the screen on its first frame: the visible area keeps the design
// width on screens taller than the design, else the design height; 100 design pixels per world unit.
class CameraScaler final : public host::Component {
 public:
  explicit CameraScaler(host::Vector2 designResolutionSize = host::Vector2(1080, 1920))
      : designResolutionSize(designResolutionSize) {}

  host::Vector2 designResolutionSize;
  // Called after every fit.
  std::function<void()> onCameraSizeChanged;

  // The visible area in design pixels after fitting.
  host::Vector2 DesiredResolutionSize() const { return desiredResolutionSize_; }
  // Divides the camera's orthographic size by `size`; a size of 0 or one that is not finite is ignored.
  void SetOrthographicSize(float size);

  void Start() override;

 private:
  void Fit();
  host::Vector2 desiredResolutionSize_;
  host::Ref<host::Camera> camera_;
};

}  // namespace Match3::Util
