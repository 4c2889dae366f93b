#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

// Kind -> count, iterated in the order the kinds were first entered, so results are deterministic.
// Lookups are linear: a level names a few dozen kinds at most.
template <class K>
class OrderedCountMap {
 public:
  using value_type = std::pair<K, int32_t>;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

  bool contains(K key) const { return findIndex(key) >= 0; }
  // The count of key, 0 when absent.
  int32_t get(K key) const {
    const std::ptrdiff_t i = findIndex(key);
    return i < 0 ? 0 : entries_[static_cast<std::size_t>(i)].second;
  }
  // Replaces the count of a present key in place, else adds the entry at the end.
  void set(K key, int32_t count) { slot(key) = count; }
  // Adds to the count (an absent key starts at 0); the sum wraps like the 32-bit counts it adds.
  void add(K key, int32_t count) {
    int32_t& c = slot(key);
    c = static_cast<int32_t>(static_cast<uint32_t>(c) + static_cast<uint32_t>(count));
  }

  bool operator==(const OrderedCountMap&) const = default;

 private:
  std::ptrdiff_t findIndex(K key) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].first == key) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
  }
  int32_t& slot(K key) {
    const std::ptrdiff_t i = findIndex(key);
    if (i >= 0) return entries_[static_cast<std::size_t>(i)].second;
    entries_.emplace_back(key, 0);
    return entries_.back().second;
  }

  std::vector<value_type> entries_;
};

using ElementTypeCounts = OrderedCountMap<MyElement>;
using MissionCounts = OrderedCountMap<MissionTypeEnum>;

}  // namespace MatchThree
