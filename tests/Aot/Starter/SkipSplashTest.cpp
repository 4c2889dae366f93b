/*
 * Checks that the call made before the splash screen leads to its end, without the test joining
 * the task that does it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Aot/Starter/SkipSplash.h"
#include "platform/host/HostApplication.h"
#include "support/ScopedHost.h"

namespace {

TEST(SkipSplash, StopsTheSplashScreenFromABackgroundTaskWithoutWaitingForIt) {
  testsupport::ScopedHost host;
  ASSERT_FALSE(host::SplashScreen::IsFinished());
  SkipSplash::BeforeSplashScreen();
  // Polls for at most ten seconds, so a splash that never stops fails the test instead of hanging
  // it.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!host::SplashScreen::IsFinished() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(host::SplashScreen::IsFinished());
}

}  // namespace
