/*
 * Checks the host's device identifier, advertising query, splash screen flag and random numbers.
 * Advertising answers are queued and handed out by a frame step, so those tests step the host
 * before they look for them. The device and splash screen tests run inside a ScopedHost; the
 * random test has none and seeds the generator itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "platform/host/FrameLoop.h"
#include "platform/host/HostApplication.h"
#include "platform/host/HostRandom.h"
#include "support/ScopedHost.h"

namespace {

TEST(Device, UniqueIdentifierIsStableHexUntilReplaced) {
  testsupport::ScopedHost scoped;
  std::error_code ec;
  std::string id = host::Device::UniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  })) << id;
  // Derived from the machine identifier when there is one, so the same after a restart.
  host::Device::Reset();
  // The error code form doesn't throw when the file is missing; the comparison is then skipped, as
  // it is for a file of at most one byte, such as a lone newline.
  std::uintmax_t size = std::filesystem::file_size("/etc/machine-id", ec);
  if (!ec && size > 1) {
    EXPECT_EQ(host::Device::UniqueIdentifier(), id);
  }
  host::Device::SetUniqueIdentifier("test-device");
  EXPECT_EQ(host::Device::UniqueIdentifier(), "test-device");
}

TEST(Device, AdvertisingQueryAnswersNextFrameOnlyWhenTheHostHasOne) {
  testsupport::ScopedHost scoped;
  std::vector<std::string> answers;
  auto record = [&](const host::Device::AdvertisingAnswer& a) {
    // Packs an answer into one string: "X+" is identifier X, tracking allowed, no error.
    answers.push_back(a.identifier + (a.trackingAllowed ? "+" : "-") + a.error);
  };
  // Without a source the request returns false and the callback is not queued: the later frames
  // bring just the one answer to the second request.
  EXPECT_FALSE(host::Device::RequestAdvertisingIdentifier(record));
  host::Device::SetAdvertisingSource(host::Device::AdvertisingAnswer{"X", true, ""});
  EXPECT_TRUE(host::Device::RequestAdvertisingIdentifier(record));
  EXPECT_TRUE(answers.empty());
  host::Step(0.016f);
  EXPECT_EQ(answers, std::vector<std::string>{"X+"});
  // A further frame shows that an answer is delivered once and then forgotten.
  host::Step(0.016f);
  EXPECT_EQ(answers.size(), 1u);
}

TEST(Device, AdvertisingAnswersBehindAFailingOneAreDeliveredNextFrame) {
  testsupport::ScopedHost scoped;
  host::Device::SetAdvertisingSource(host::Device::AdvertisingAnswer{"X", true, ""});
  int delivered = 0;
  // Queued first on purpose. Its exception ends delivery for that frame, so both counters wait. On
  // the next frame they run, which also shows that the failing callback was taken off the queue;
  // had it stayed in front, it would have held them up again.
  host::Device::RequestAdvertisingIdentifier(
      [](const host::Device::AdvertisingAnswer&) { throw std::runtime_error("callback failed"); });
  host::Device::RequestAdvertisingIdentifier([&](const host::Device::AdvertisingAnswer&) { ++delivered; });
  host::Device::RequestAdvertisingIdentifier([&](const host::Device::AdvertisingAnswer&) { ++delivered; });
  // The failure is logged by the frame; the answers behind it are kept for the next frame.
  host::Step(0.016f);
  EXPECT_EQ(delivered, 0);
  host::Step(0.016f);
  EXPECT_EQ(delivered, 2);
}

TEST(SplashScreen, StopsFromAnotherThread) {
  testsupport::ScopedHost scoped;
  EXPECT_FALSE(host::SplashScreen::IsFinished());
  // Joined before the check, so the stop has surely happened by the time the flag is read.
  std::thread([] { host::SplashScreen::Stop(); }).join();
  EXPECT_TRUE(host::SplashScreen::IsFinished());
}

TEST(Random, SeededDrawsRepeatAndStayInRange) {
  host::Random::InitState(7);
  std::vector<float> first;
  for (int i = 0; i < 50; ++i) first.push_back(host::Random::Value());
  host::Random::InitState(7);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(host::Random::Value(), first[i]);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    // For integers the upper bound is excluded: draws lie in -2 to 2, and over 2000 draws both
    // ends must turn up.
    int32_t v = host::Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    sawLow |= v == -2;
    sawHigh |= v == 2;
    // Floats may be given with the bounds reversed, and either bound may be drawn.
    float f = host::Random::Range(5.0f, 1.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 5.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // An empty integer range gives its lower bound back.
  EXPECT_EQ(host::Random::Range(4, 4), 4);
  EXPECT_EQ(host::Random::Range(4, -4), 4);
  // The width of this range, 4294967295, doesn't fit in int32_t, so it checks that the draw copes
  // with the full span and still leaves out the upper bound.
  int32_t wide =
      host::Random::Range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  EXPECT_LT(wide, std::numeric_limits<int32_t>::max());
}

}  // namespace
