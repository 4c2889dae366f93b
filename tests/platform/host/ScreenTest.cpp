#include <gtest/gtest.h>

#include <limits>

#include "platform/host/Screen.h"
#include "support/LogCapture.h"
#include "support/ScopedHost.h"

namespace {

using host::Rect;
using host::Screen;

TEST(Screen, SafeAreaFollowsTheScreenUntilSet) {
  testsupport::ScopedHost scoped;
  EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1080, 1920));
  Screen::SetSize(1080, 2400);
  EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1080, 2400));
  Screen::SetSafeArea(Rect(0, 100, 1080, 2220));
  Screen::SetSize(720, 1280);
  EXPECT_EQ(Screen::SafeArea(), Rect(0, 100, 1080, 2220));
  Screen::ClearSafeArea();
  EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 720, 1280));
}

TEST(Screen, BadValuesAreRefused) {
  testsupport::ScopedHost scoped;
  testsupport::LogCapture log;
  Screen::SetSize(0, 100);
  Screen::SetSize(100, -1);
  Screen::SetSafeArea(Rect(0, std::numeric_limits<float>::quiet_NaN(), 1, 1));
  EXPECT_EQ(Screen::Width(), 1080);
  EXPECT_EQ(Screen::Height(), 1920);
  EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1080, 1920));
  EXPECT_EQ(log.entries().size(), 3u);
  for (float bad : {-5.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    Screen::SetDpi(bad);
    EXPECT_EQ(Screen::Dpi(), 0.0f);
  }
  Screen::SetDpi(480);
  EXPECT_EQ(Screen::Dpi(), 480.0f);
}

}  // namespace
