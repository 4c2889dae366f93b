#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace MatchThree {

// A small map that iterates in insertion order, so that walking a configured table is deterministic.
// Lookups are linear; the tables it holds have a handful of entries.
template <class K, class V>
class MatchConfigOrderedMap {
 public:
  using value_type = std::pair<K, V>;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

  const_iterator find(const K& key) const {
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const value_type& e) { return e.first == key; });
  }
  bool contains(const K& key) const { return find(key) != end(); }

  // Value for key, or nullptr.
  const V* tryGet(const K& key) const {
    auto it = find(key);
    return it == end() ? nullptr : &it->second;
  }

  // Adds the entry at the end; false (and no change) when the key is already present.
  bool add(const K& key, V value) {
    if (contains(key)) return false;
    entries_.emplace_back(key, std::move(value));
    return true;
  }

  // Replaces the value of a present key in place, else adds the entry at the end.
  void set(const K& key, V value) {
    for (auto& e : entries_) {
      if (e.first == key) {
        e.second = std::move(value);
        return;
      }
    }
    entries_.emplace_back(key, std::move(value));
  }

  bool operator==(const MatchConfigOrderedMap&) const = default;

 private:
  std::vector<value_type> entries_;
};

}  // namespace MatchThree
