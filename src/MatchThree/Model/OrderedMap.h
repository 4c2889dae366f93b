#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace MatchThree {

// A map that walks its entries in the order their keys were first added, so that every walk over it is
// the same from run to run. The entries live in a vector; an open-addressing index of entry positions
// (linear probing, kept at most half full) makes lookups direct. Neither allocates per entry, and clear()
// keeps both capacities, so a map refilled every frame allocates nothing once it has grown. Erasing keeps
// the order of the remaining entries.
template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
 public:
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // Entries the map holds without growing.
  std::size_t capacity() const { return entries_.capacity(); }

  void clear() {
    if (!entries_.empty()) std::fill(slots_.begin(), slots_.end(), kEmpty);
    entries_.clear();
  }

  iterator find(const K& key) {
    const std::size_t at = position(key);
    return at == kMissing ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(at);
  }
  const_iterator find(const K& key) const {
    const std::size_t at = position(key);
    return at == kMissing ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(at);
  }
  bool contains(const K& key) const { return position(key) != kMissing; }

  // Room for count entries without growing either the entries or the index; the walk order is unchanged.
  void reserve(std::size_t count) {
    entries_.reserve(count);
    std::size_t slotCount = std::max<std::size_t>(8, slots_.size());
    while (slotCount < count * 2) slotCount *= 2;
    if (slotCount > slots_.size()) reindex(slotCount);
  }

  // The value of key, or nullptr.
  V* tryGet(const K& key) {
    const std::size_t at = position(key);
    return at == kMissing ? nullptr : &entries_[at].second;
  }
  const V* tryGet(const K& key) const {
    const std::size_t at = position(key);
    return at == kMissing ? nullptr : &entries_[at].second;
  }

  // The value of key, added at the end with a default value when absent.
  V& operator[](const K& key) {
    const std::size_t at = position(key);
    if (at != kMissing) return entries_[at].second;
    if ((entries_.size() + 1) * 2 > slots_.size()) reindex(std::max<std::size_t>(8, slots_.size() * 2));
    slots_[probe(key)] = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back(key, V{});
    return entries_.back().second;
  }

  // Replaces the value of a present key in place, else adds the entry at the end.
  void set(const K& key, V value) { (*this)[key] = std::move(value); }

  // Removes the key's entry; false when absent.
  bool erase(const K& key) {
    if (slots_.empty()) return false;
    std::size_t hole = probe(key);
    const uint32_t at = slots_[hole];
    if (at == kEmpty) return false;
    // Backward-shift deletion: pull later members of the probe run into the hole when their home slot
    // does not lie cyclically between the hole and where they stand.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t next = (hole + 1) & mask; slots_[next] != kEmpty; next = (next + 1) & mask) {
      const std::size_t home = homeSlot(entries_[slots_[next]].first);
      const bool stays = hole < next ? (home > hole && home <= next) : (home > hole || home <= next);
      if (stays) continue;
      slots_[hole] = slots_[next];
      hole = next;
    }
    slots_[hole] = kEmpty;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    for (uint32_t& slot : slots_)
      if (slot != kEmpty && slot > at) --slot;
    return true;
  }

 private:
  static constexpr uint32_t kEmpty = std::numeric_limits<uint32_t>::max();
  static constexpr std::size_t kMissing = std::numeric_limits<std::size_t>::max();

  std::size_t homeSlot(const K& key) const {
    // Fibonacci hashing spreads keys that are small consecutive integers, as most here are.
    const uint64_t mixed = static_cast<uint64_t>(hash_(key)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(mixed >> 32) & (slots_.size() - 1);
  }

  // The slot holding key, or the empty slot where it would go; the index must not be empty.
  std::size_t probe(const K& key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = homeSlot(key);
    while (slots_[slot] != kEmpty && !(entries_[slots_[slot]].first == key)) slot = (slot + 1) & mask;
    return slot;
  }

  std::size_t position(const K& key) const {
    if (entries_.empty()) return kMissing;
    const uint32_t at = slots_[probe(key)];
    return at == kEmpty ? kMissing : at;
  }

  void reindex(std::size_t slotCount) {
    slots_.assign(slotCount, kEmpty);
    for (std::size_t i = 0; i < entries_.size(); ++i)
      slots_[probe(entries_[i].first)] = static_cast<uint32_t>(i);
  }

  std::vector<value_type> entries_;
  std::vector<uint32_t> slots_;  // entry positions, kEmpty where free; the size is a power of two
  [[no_unique_address]] Hash hash_{};
};

}  // namespace MatchThree
