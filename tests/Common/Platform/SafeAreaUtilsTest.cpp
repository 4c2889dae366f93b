/*
 * Fakes the device's API level and notch through native queries and checks which safe area
 * results. A notched device below API 28 with a screen taller than 2.05 times its width gets a
 * computed band; the other cases return the host's area.
 */
#include <gtest/gtest.h>

#include "Common/Platform/SafeAreaUtils.h"
#include "platform/host/Screen.h"
#include "support/ScopedHost.h"

namespace {

using host::Rect;
using Match3::SafeAreaUtils;

class SafeAreaUtilsTest : public ::testing::Test {
 protected:
  void TearDown() override { SafeAreaUtils::SetNativeQueries({}); }
  static void Device(int apiLevel, bool notch) {
    SafeAreaUtils::SetNativeQueries({[apiLevel] { return apiLevel; }, [notch] { return notch; }});
  }
  testsupport::ScopedHost scoped_;
};

TEST_F(SafeAreaUtilsTest, NotchBandOnlyBeforeApi28OnTallScreens) {
  // Starts at y = 60, unlike the computed band, so the result shows which of the two was used.
  const Rect hostArea(0, 60, 1080, 2160);
  struct Case {
    int api;
    bool notch;
    int width, height;
    Rect expected;
  };
  // The band removes 80 pixels of height: 2215 - 80 = 2135. The limit for width 1080 is 1080 *
  // 2.05 = 2214, so one more pixel switches the result.
  for (const Case& c : {
           Case{27, true, 1080, 2280, Rect(0, 0, 1080, 2200)},  // the band replaces the host's area
           Case{28, true, 1080, 2280, hostArea},
           Case{27, false, 1080, 2280, hostArea},
           Case{26, true, 1080, 2214, hostArea},  // 2.05 exactly is not taller
           Case{26, true, 1080, 2215, Rect(0, 0, 1080, 2135)},
           Case{27, true, 1080, 1920, hostArea},
       }) {
    host::Screen::SetSize(c.width, c.height);
    host::Screen::SetSafeArea(hostArea);
    Device(c.api, c.notch);
    EXPECT_EQ(SafeAreaUtils::Get(), c.expected) << "API " << c.api << " " << c.width << "x" << c.height;
  }
}

TEST_F(SafeAreaUtilsTest, VersionCheckIsOptionalAndNoSdkMeansNoNotch) {
  host::Screen::SetSize(1080, 2280);
  Device(30, true);
  // The argument turns the version check on: API 30 then hides the notch that the query reports.
  EXPECT_FALSE(SafeAreaUtils::HasNotchInScreen(true));
  EXPECT_TRUE(SafeAreaUtils::HasNotchInScreen(false));

  SafeAreaUtils::SetNativeQueries({});
  EXPECT_FALSE(SafeAreaUtils::HasNotchInScreen(true));
  EXPECT_FALSE(SafeAreaUtils::HasNotchInScreen(false));
  EXPECT_EQ(SafeAreaUtils::Get(), Rect(0, 0, 1080, 2280));
}

}  // namespace
