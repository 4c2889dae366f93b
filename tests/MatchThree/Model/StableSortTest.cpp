#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "MatchThree/Model/StableSort.h"

namespace MatchThree {
namespace {

// Keys with many ties; the second member tells equal keys apart, so any reordering of ties shows.
TEST(StableSortTest, MatchesStdStableSortOnTiesAndEdgeSizes) {
  std::mt19937 random(11);
  for (const int size : {0, 1, 2, 3, 7, 40, 200, 1000}) {
    for (const int keys : {1, 3, 50}) {
      std::vector<std::pair<int, int>> list;
      for (int i = 0; i < size; ++i) list.emplace_back(static_cast<int>(random() % keys), i);
      std::vector<std::pair<int, int>> expected = list;
      const auto byKeyDescending = [](const std::pair<int, int>& a, const std::pair<int, int>& b) {
        return a.first > b.first;
      };
      std::stable_sort(expected.begin(), expected.end(), byKeyDescending);
      // The merge sort through a kept buffer, sizes that are not powers of two included.
      std::vector<std::pair<int, int>> merged = list;
      std::vector<std::pair<int, int>> buffer;
      stableMergeSort(merged, buffer, byKeyDescending);
      EXPECT_EQ(merged, expected) << "merge, size " << size << " keys " << keys;
      stableSortInPlace(list.begin(), list.end(), byKeyDescending);
      EXPECT_EQ(list, expected) << "size " << size << " keys " << keys;
    }
  }
}

}  // namespace
}  // namespace MatchThree
