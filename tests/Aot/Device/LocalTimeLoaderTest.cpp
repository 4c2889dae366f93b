/*
 * Checks how the local time loader turns clock readings into whole seconds, first through its two
 * conversion helpers and then through GetElapsedRealtime on each platform. The platform is
 * switched on a scoped host, and on Android a scripted Java method supplies the milliseconds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <utility>

#include "Aot/Device/LocalTimeLoader.h"
#include "platform/host/HostApplication.h"
#include "support/ScopedHost.h"
#include "support/ScopedJava.h"

namespace {

using velmora::game::aot::LocalTimeLoader;

TEST(LocalTimeLoader, SecondsRoundHalvesToEvenAndMillisecondsTruncate) {
  // Halves tell the rounding modes apart: 2.5 gives 2, where rounding away from zero would give 3,
  // while 3.5 gives 4.
  const std::pair<double, int64_t> rounded[] = {{2.5, 2},         {3.5, 4},         {-2.5, -2}, {-1.5, -2},
                                                {12345.4, 12345}, {12345.6, 12346}, {0.5, 0}};
  for (const auto& [seconds, expected] : rounded)
    EXPECT_EQ(LocalTimeLoader::RoundSeconds(seconds), expected) << seconds;
  // Truncation goes towards zero, so -1500 ms gives -1 where a floor would give -2.
  const std::pair<int64_t, int64_t> truncated[] = {{12345999, 12345}, {-1500, -1}, {999, 0}, {-999, 0}};
  for (const auto& [ms, expected] : truncated)
    EXPECT_EQ(LocalTimeLoader::TruncateMilliseconds(ms), expected) << ms;
}

TEST(LocalTimeLoader, DesktopFollowsTheLocalClockAndIPhoneGivesZero) {
  testsupport::ScopedHost scoped;
  host::Application::SetPlatform(host::RuntimePlatform::Desktop);
  const auto utc =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  // The difference is the zone offset in seconds; the extra second at each end allows for the
  // clock moving between the two readings.
  const int64_t local = LocalTimeLoader::Instance().GetElapsedRealtime();
  // Within the widest time-zone offsets of the UTC count.
  EXPECT_LE(local - utc, 14 * 3600 + 1);
  EXPECT_GE(local - utc, -12 * 3600 - 1);
  host::Application::SetPlatform(host::RuntimePlatform::IPhone);
  EXPECT_EQ(LocalTimeLoader::Instance().GetElapsedRealtime(), 0);
}

TEST(LocalTimeLoader, AndroidAsksTheNativeTimeHandlerAndTruncatesToSeconds) {
  testsupport::ScopedHost scoped;
  testsupport::ScopedJava jvm;
  host::Application::SetPlatform(host::RuntimePlatform::Android);
  // Captured by reference below, so assigning a new value changes the next Java reply without
  // registering the method again.
  int64_t answer = 12345999;
  jvm->OnStatic(LocalTimeLoader::kJavaClass, "getElapsedRealtime",
                [&](const java::Args&) { return java::Value(answer); });
  EXPECT_EQ(LocalTimeLoader::Instance().GetElapsedRealtime(), 12345);
  answer = -1500;
  EXPECT_EQ(LocalTimeLoader::Instance().GetElapsedRealtime(), -1);
  EXPECT_EQ(jvm->texts().back(), "com.velmora.android.LocalTimeHandler.getElapsedRealtime()");
}

}  // namespace
