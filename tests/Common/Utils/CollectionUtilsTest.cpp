/*
 * Exercises weighted draws, picks from a list and shuffling, all of which use the random generator
 * shared through host::Random. Each test seeds that generator first, so its results repeat from
 * run to run. Reseeding with the same number also shows how many values a call consumed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Common/Utils/CollectionUtils.h"
#include "platform/host/HostRandom.h"

namespace {

std::vector<int> Histogram(const std::vector<int32_t>& weights, int draws) {
  std::vector<int> counts(weights.size(), 0);
  // The checked at() turns an index outside the weights, such as -1, into an exception instead of
  // a stray write.
  for (int i = 0; i < draws; ++i) ++counts.at(static_cast<size_t>(CollectionUtils::RandomByWeight(weights)));
  return counts;
}

TEST(CollectionUtils, RandomByWeightFollowsTheWeights) {
  host::Random::InitState(12345);
  EXPECT_EQ(Histogram({0, 1}, 200), (std::vector<int>{0, 200}));
  // The weights total 4, so 8000 draws should split into about 2000, 2000 and 4000.
  const std::vector<int> counts = Histogram({1, 1, 2}, 8000);
  EXPECT_NEAR(counts[0], 2000, 200);
  EXPECT_NEAR(counts[1], 2000, 200);
  EXPECT_NEAR(counts[2], 4000, 200);
  const std::array<int32_t, 3> array{0, 5, 0};
  EXPECT_EQ(CollectionUtils::RandomByWeight(array), 1);
}

TEST(CollectionUtils, RandomByWeightWithoutPositiveTotalDrawsNothing) {
  // The totals are 0, -2 and 0. The result is then the last index, which is -1 for an empty list.
  for (const std::vector<int32_t>& weights :
       {std::vector<int32_t>{0, 0, 0}, std::vector<int32_t>{3, -5}, std::vector<int32_t>{}}) {
    host::Random::InitState(7);
    EXPECT_EQ(CollectionUtils::RandomByWeight(weights), static_cast<int>(weights.size()) - 1);
    // If the call had consumed a number, this would be the second value after the seed and would
    // differ from the first one drawn below.
    const int32_t next = host::Random::Range(0, 1000000);
    host::Random::InitState(7);
    EXPECT_EQ(next, host::Random::Range(0, 1000000)) << "the shared random numbers were drawn from";
  }
  // Totals beyond 32 bits neither overflow nor pick a zero weight.
  host::Random::InitState(3);
  // The total of 4000000000 exceeds the int32_t maximum of 2147483647.
  const std::vector<int32_t> huge{2000000000, 0, 2000000000};
  for (int i = 0; i < 50; ++i) EXPECT_NE(CollectionUtils::RandomByWeight(huge), 1);
}

TEST(CollectionUtils, RandomPicksAndShuffles) {
  host::Random::InitState(99);
  // An empty list yields the element type's zero value: a null pointer or 0.
  EXPECT_EQ(CollectionUtils::RandomInList(std::vector<std::string*>{}), nullptr);
  EXPECT_EQ(CollectionUtils::RandomInList(std::vector<int>{}), 0);
  const std::vector<int> list{4, 8, 15};
  std::vector<int> seen(3, 0);
  for (int i = 0; i < 300; ++i) {
    int v = CollectionUtils::RandomInList(list);
    ++seen[static_cast<size_t>(std::find(list.begin(), list.end(), v) - list.begin())];
  }
  for (int n : seen) EXPECT_GT(n, 50);

  // Each index swaps with a draw from the whole range, in index order.
  std::vector<int> shuffled{0, 1, 2, 3, 4, 5, 6, 7};
  host::Random::InitState(5);
  CollectionUtils::RandomSortList(shuffled);
  std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7};
  host::Random::InitState(5);
  // Repeats the shuffle by hand from the same seed. The upper bound 8 is exclusive, and an index
  // may be swapped with itself, which still uses up one draw.
  for (size_t i = 0; i < expected.size(); ++i) std::swap(expected[i], expected[host::Random::Range(0, 8)]);
  EXPECT_EQ(shuffled, expected);
  std::vector<int> sorted = shuffled;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  std::vector<int> empty;
  CollectionUtils::RandomSortList(empty);
}

}  // namespace
