#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Common/Utils/CachedYield.h"
#include "platform/host/FrameLoop.h"
#include "platform/tasks/Task.h"
#include "support/ScopedHost.h"

namespace {

using Match3::Util::CachedYield;

TEST(CachedYield, SharesWaitsPerDurationUpToTheCap) {
  const auto half = CachedYield::WaitForSeconds(0.5f);
  EXPECT_EQ(CachedYield::WaitForSeconds(0.5f), half);
  EXPECT_EQ(half->seconds, 0.5f);
  EXPECT_EQ(CachedYield::WaitForSeconds(-0.0f), CachedYield::WaitForSeconds(0.0f));
  EXPECT_EQ(CachedYield::WaitForSeconds(std::nanf("")), CachedYield::WaitForSeconds(std::nanf("")));
  EXPECT_NE(CachedYield::WaitForSecondsRealtime(0.5f).get(), static_cast<const void*>(half.get()));
  EXPECT_EQ(CachedYield::WaitForSecondsRealtime(0.5f), CachedYield::WaitForSecondsRealtime(0.5f));

  // At most 128 entries: 128 further durations empty the cache, so 0.5 s is made anew.
  for (int i = 1; i <= CachedYield::MaxCacheSize; ++i) CachedYield::WaitForSeconds(1000.0f + i);
  const auto fresh = CachedYield::WaitForSeconds(0.5f);
  EXPECT_NE(fresh, half);
  EXPECT_EQ(CachedYield::WaitForSeconds(0.5f), fresh);
  EXPECT_EQ(&CachedYield::WaitForEndOfFrame(), &CachedYield::WaitForEndOfFrame());
}

TEST(CachedYield, IsEmptiedExactlyWhenTheNextDurationFindsItFull) {
  // Other tests share the cache: add new durations until the marker is dropped, which leaves exactly the
  // last duration and the marker made anew.
  auto marker = CachedYield::WaitForSeconds(2000.5f);
  float next = 3000;
  for (int i = 0; i <= CachedYield::MaxCacheSize; ++i) {
    CachedYield::WaitForSeconds(++next);
    auto again = CachedYield::WaitForSeconds(2000.5f);
    if (again != marker) {
      marker = again;
      break;
    }
  }
  // Two entries: 126 more fill it to 128 and keep the marker.
  for (int i = 0; i < CachedYield::MaxCacheSize - 2; ++i) CachedYield::WaitForSeconds(++next);
  EXPECT_EQ(CachedYield::WaitForSeconds(2000.5f), marker);
  // The 129th duration empties it.
  CachedYield::WaitForSeconds(++next);
  EXPECT_NE(CachedYield::WaitForSeconds(2000.5f), marker);
}

tasks::Task<> WaitTwice(std::vector<int>* marks) {
  auto wait = CachedYield::WaitForSeconds(0.05f);
  co_await *wait;
  marks->push_back(1);
  co_await *wait;
  marks->push_back(2);
  co_await CachedYield::WaitForEndOfFrame();
  marks->push_back(3);
}

TEST(CachedYield, SharedWaitsCanBeAwaitedRepeatedly) {
  std::vector<int> marks;
  testsupport::ScopedHost scoped;
  tasks::Task<> task = WaitTwice(&marks);
  host::StepFrames(2, 0.03f);
  EXPECT_EQ(marks, std::vector<int>{1});
  host::StepFrames(2, 0.03f);
  EXPECT_EQ(marks, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(task.IsCompleted());
}

}  // namespace
