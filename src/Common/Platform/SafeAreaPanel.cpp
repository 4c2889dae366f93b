/*
 * Fits a layout rectangle under the top and right limits of the safe area. Awake must run first:
 * it finds the rectangle and sets its anchors as fractions of the screen, and Start then zeroes
 * the offsets so the edges lie exactly on those anchors.
 */
#include "Common/Platform/SafeAreaPanel.h"

#include "Common/Platform/SafeAreaUtils.h"
#include "platform/host/Screen.h"

namespace Match3 {

void SafeAreaPanel::Awake() {
  if (isNestedSafeArea) return;
  target_ = dynamic_cast<host::LayoutRect*>(transform());
  ApplySafeArea();
}

void SafeAreaPanel::Start() {
  if (isNestedSafeArea) return;
  if (host::LayoutRect* rect = target_.get()) {
    rect->SetOffsetMin(host::Vector2(0, 0));
    rect->SetOffsetMax(host::Vector2(0, 0));
  }
}

void SafeAreaPanel::ApplySafeArea() {
  host::LayoutRect* rect = target_.get();
  if (rect == nullptr) return;
  const host::Rect safe = SafeAreaUtils::Get();
  const auto width = static_cast<float>(host::Screen::Width());
  const auto height = static_cast<float>(host::Screen::Height());
  rect->SetAnchorMin(host::Vector2(0, 0));
  // On a 1000 x 2000 screen whose safe area ends at (1000, 1900), this anchor is (1, 0.95).
  rect->SetAnchorMax(host::Vector2((safe.x + safe.width) / width, (safe.y + safe.height) / height));
}

}  // namespace Match3
