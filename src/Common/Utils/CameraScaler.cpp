/*
 * Start finds the camera, then the fit extends the design size along one axis to the screen's
 * aspect and sets the camera from the resulting height. SetOrthographicSize has no effect until
 * Start has found a camera.
 */
#include "Common/Utils/CameraScaler.h"

#include <cmath>
#include <numbers>

#include "platform/host/Screen.h"

namespace Match3::Util {

void CameraScaler::Start() {
  camera_ = GetComponent<host::Camera>();
  Fit();
}

void CameraScaler::SetOrthographicSize(float size) {
  host::Camera* camera = camera_.get();
  if (camera == nullptr || size == 0 || !std::isfinite(size)) return;
  camera->SetOrthographicSize(camera->orthographicSize() / size);
}

void CameraScaler::Fit() {
  const auto width = static_cast<float>(host::Screen::Width());
  const auto height = static_cast<float>(host::Screen::Height());
  const host::Vector2 design = designResolutionSize;
  desiredResolutionSize_ = design;
  // For a 1080x1920 design, a 1080x2400 screen (2.22 against 1.78) gives 1080x2400, and a
  // 1536x2048 screen (1.33) gives 1440x1920.
  if (height / width > design.y / design.x) {
    desiredResolutionSize_.y = height / (width / design.x);
  } else {
    desiredResolutionSize_.x = width / (height / design.y);
  }
  if (host::Camera* camera = camera_.get()) {
    if (camera->orthographic()) {
      // Orthographic size is half the visible height: 1920 pixels give 9.6 units.
      camera->SetOrthographicSize(desiredResolutionSize_.y * 0.5f / 100);
    } else {
      const float z = std::fabs(camera->transform()->position().z);
      const float halfHeight = desiredResolutionSize_.y / 100 * 0.5f;
      camera->SetFieldOfView(2 * std::atan(halfHeight / z) * (180 / std::numbers::pi_v<float>));
    }
  }
  if (onCameraSizeChanged) onCameraSizeChanged();
}

}  // namespace Match3::Util
