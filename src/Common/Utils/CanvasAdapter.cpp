/*
 * Awake records the scaler's reference resolution before Fit overwrites it, and Fit compares the
 * screen's aspect with that record to choose the axis to match. Without a scaler nothing happens.
 */
#include "Common/Utils/CanvasAdapter.h"

#include "platform/host/Screen.h"

namespace Match3::Util {

void CanvasAdapter::Awake() {
  host::CanvasScaler* scaler = GetComponent<host::CanvasScaler>();
  if (scaler == nullptr) return;
  initialDesignResolution_ = scaler->referenceResolution();
  Fit();
}

void CanvasAdapter::Fit() {
  host::CanvasScaler* scaler = GetComponent<host::CanvasScaler>();
  if (scaler == nullptr) return;
  const host::Vector2 r = initialDesignResolution_;
  const float aspect = static_cast<float>(host::Screen::Height()) / static_cast<float>(host::Screen::Width());
  scaler->SetUiScaleMode(host::ScaleMode::ScaleWithScreenSize);
  scaler->SetScreenMatchMode(host::ScreenMatchMode::MatchWidthOrHeight);
  // For a 1080x1920 reference, a 1080x2400 screen gives 1080x2400 matched to width, a 1536x2048
  // screen 1440x1920 matched to height.
  if (aspect > r.y / r.x) {
    scaler->SetReferenceResolution(host::Vector2(r.x, r.x * aspect));
    scaler->SetMatchWidthOrHeight(0);
  } else {
    scaler->SetReferenceResolution(host::Vector2(r.y / aspect, r.y));
    scaler->SetMatchWidthOrHeight(1);
  }
}

}  // namespace Match3::Util
