#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/host/HostRandom.h"

// Random picks and shuffles drawn from the host's shared random numbers.
class CollectionUtils {
 public:
  CollectionUtils() = delete;

  // An index drawn with probability weight / total. With a total of 0 or less nothing is drawn and the
  // last index is returned (-1 for no weights).
  static int RandomByWeight(std::span<const int32_t> weights);
  static int RandomByWeight(const std::vector<int32_t>& weights) {
    return RandomByWeight(std::span<const int32_t>(weights));
  }

  // A uniformly drawn element; the default value for an empty collection.
  template <class T>
  static T RandomInArray(std::span<const T> array) {
    if (array.empty()) return T{};
    return array[static_cast<size_t>(host::Random::Range(0, static_cast<int32_t>(array.size())))];
  }
  template <class T>
  static T RandomInList(const std::vector<T>& list) {
    return RandomInArray(std::span<const T>(list));
  }

  // For every index in order, swaps with an index drawn from the whole range.
  template <class T>
  static void RandomSortArray(std::span<T> array) {
    const auto count = static_cast<int32_t>(array.size());
    for (int32_t i = 0; i < count; ++i) {
      int32_t j = host::Random::Range(0, count);
      std::swap(array[static_cast<size_t>(i)], array[static_cast<size_t>(j)]);
    }
  }
  template <class T>
  static void RandomSortList(std::vector<T>& list) {
    RandomSortArray(std::span<T>(list));
  }
};
