/*
 * Chooses between the host's own safe area and a fixed top band, based on the native answers
 * stored by SetNativeQueries.
 */
#include "Common/Platform/SafeAreaUtils.h"

#include <utility>

#include "platform/host/Screen.h"

namespace Match3 {
namespace {

// Held in a function so that the queries are constructed on first use, whichever caller comes
// first.
SafeAreaUtils::NativeQueries& Queries() {
  static SafeAreaUtils::NativeQueries queries;
  return queries;
}

constexpr int kLastVersionWithoutNotchArea = 27;
constexpr float kNotchBand = 80;

}  // namespace

void SafeAreaUtils::SetNativeQueries(NativeQueries queries) { Queries() = std::move(queries); }

host::Rect SafeAreaUtils::Get() {
  if (HasNotchInScreen(true)) {
    return host::Rect(0, 0, static_cast<float>(host::Screen::Width()),
                      static_cast<float>(host::Screen::Height()) - kNotchBand);
  }
  return host::Screen::SafeArea();
}

bool SafeAreaUtils::HasNotchInScreen(bool checkVersion) {
  const NativeQueries& q = Queries();
  // A missing version query counts as a version that needs no band.
  if (checkVersion && (!q.androidVersion || q.androidVersion() > kLastVersionWithoutNotchArea)) return false;
  if (!q.hasNotch || !q.hasNotch()) return false;
  // For example, 1080 x 2340 passes at about 2.17, while 1080 x 2160 fails at 2.0.
  return static_cast<float>(host::Screen::Height()) / static_cast<float>(host::Screen::Width()) > 2.05f;
}

}  // namespace Match3
