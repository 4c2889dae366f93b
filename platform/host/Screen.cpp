/*
 * Keeps the simulated screen's size, density and safe area in one function-local state that the
 * static methods read and write. Setters check their input before storing it, and Reset puts the
 * defaults back.
 */
#include "platform/host/Screen.h"

#include <cmath>
#include <optional>

#include "platform/host/HostLog.h"

namespace host {
namespace {

struct ScreenState {
  int width = 1080;
  int height = 1920;
  float dpi = 96;
  std::optional<Rect> safeArea;
};

ScreenState& S() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }

void Screen::SetSize(int width, int height) {
  if (width < 1 || height < 1) {
    LogWarning("A screen needs a width and a height of at least 1 pixel; the size is unchanged.");
    return;
  }
  S().width = width;
  S().height = height;
}

float Screen::Dpi() { return S().dpi; }
// The comparison alone would let infinity through, hence isfinite.
void Screen::SetDpi(float dpi) { S().dpi = std::isfinite(dpi) && dpi > 0 ? dpi : 0.0f; }

Rect Screen::SafeArea() {
  const ScreenState& s = S();
  // Worked out on each call, so an unset area follows SetSize; one that was set stays as given.
  return s.safeArea ? *s.safeArea : Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
}

void Screen::SetSafeArea(const Rect& area) {
  if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) ||
      !std::isfinite(area.height)) {
    LogWarning("A safe area needs finite numbers; the safe area is unchanged.");
    return;
  }
  S().safeArea = area;
}

void Screen::ClearSafeArea() { S().safeArea.reset(); }
void Screen::Reset() { S() = ScreenState{}; }

}  // namespace host
