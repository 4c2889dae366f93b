#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

namespace MatchThree {

// A map that walks its entries in the order their keys were first added, so that every walk over it is
// the same from run to run. The entries live in a vector; an open-addressing index of entry positions
// (linear probing, kept at most half full) makes lookups direct. Neither allocates per entry, and clear()
// keeps both capacities, so a map refilled every frame allocates nothing once it has grown. Erasing keeps
// the order of the remaining entries: an erased entry is only marked dead (its value reset) and walks pass
// over it; the dead are squeezed out in place once they are as many as the living, or when a new entry
// would otherwise make the vector grow, so an erase costs no more than a lookup on average.
template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
 public:
  using value_type = std::pair<K, V>;

 private:
  struct Entry {
    value_type kv;
    bool live = true;
  };
  using Entries = std::vector<Entry>;

  // Walks the living entries of the vector in order.
  template <class E, class T>
  class Walker {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::pair<K, V>;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;

    Walker() = default;
    Walker(E* at, E* end) : at_(at), end_(end) { skipDead(); }
    // A mutable walker converts to a read-only one.
    template <class E2, class T2>
    Walker(const Walker<E2, T2>& other) : at_(other.at_), end_(other.end_) {}

    reference operator*() const { return at_->kv; }
    pointer operator->() const { return &at_->kv; }
    Walker& operator++() {
      ++at_;
      skipDead();
      return *this;
    }
    Walker operator++(int) {
      Walker before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const Walker& a, const Walker& b) { return a.at_ == b.at_; }

   private:
    template <class, class>
    friend class Walker;
    void skipDead() {
      while (at_ != end_ && !at_->live) ++at_;
    }
    E* at_ = nullptr;
    E* end_ = nullptr;
  };

 public:
  using iterator = Walker<Entry, value_type>;
  using const_iterator = Walker<const Entry, const value_type>;

  iterator begin() { return iterator(entries_.data(), entries_.data() + entries_.size()); }
  iterator end() { return iterator(entries_.data() + entries_.size(), entries_.data() + entries_.size()); }
  const_iterator begin() const { return const_iterator(entries_.data(), entries_.data() + entries_.size()); }
  const_iterator end() const {
    return const_iterator(entries_.data() + entries_.size(), entries_.data() + entries_.size());
  }
  std::size_t size() const { return entries_.size() - dead_; }
  bool empty() const { return size() == 0; }
  // Entries the map holds without growing.
  std::size_t capacity() const { return entries_.capacity(); }

  void clear() {
    if (!entries_.empty()) std::fill(slots_.begin(), slots_.end(), kEmpty);
    entries_.clear();
    dead_ = 0;
  }

  iterator find(const K& key) {
    const std::size_t at = position(key);
    Entry* end = entries_.data() + entries_.size();
    return at == kMissing ? iterator(end, end) : iterator(entries_.data() + at, end);
  }
  const_iterator find(const K& key) const {
    const std::size_t at = position(key);
    const Entry* end = entries_.data() + entries_.size();
    return at == kMissing ? const_iterator(end, end) : const_iterator(entries_.data() + at, end);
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
    return at == kMissing ? nullptr : &entries_[at].kv.second;
  }
  const V* tryGet(const K& key) const {
    const std::size_t at = position(key);
    return at == kMissing ? nullptr : &entries_[at].kv.second;
  }

  // The value of key, added at the end with a default value when absent.
  V& operator[](const K& key) {
    const std::size_t at = position(key);
    if (at != kMissing) return entries_[at].kv.second;
    if (dead_ > 0 && entries_.size() == entries_.capacity()) compact();
    if ((size() + 1) * 2 > slots_.size()) reindex(std::max<std::size_t>(8, slots_.size() * 2));
    slots_[probe(key)] = static_cast<uint32_t>(entries_.size());
    entries_.push_back(Entry{value_type(key, V{}), true});
    return entries_.back().kv.second;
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
      const std::size_t home = homeSlot(entries_[slots_[next]].kv.first);
      const bool stays = hole < next ? (home > hole && home <= next) : (home > hole || home <= next);
      if (stays) continue;
      slots_[hole] = slots_[next];
      hole = next;
    }
    slots_[hole] = kEmpty;
    Entry& gone = entries_[at];
    gone.live = false;
    gone.kv.second = V{};
    ++dead_;
    if (at + 1 == entries_.size()) {
      // The last entries go at once, so a map used as a stack never holds dead ones.
      while (!entries_.empty() && !entries_.back().live) {
        entries_.pop_back();
        --dead_;
      }
    } else if (dead_ * 2 >= entries_.size()) {
      compact();
    }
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
    while (slots_[slot] != kEmpty && !(entries_[slots_[slot]].kv.first == key)) slot = (slot + 1) & mask;
    return slot;
  }

  std::size_t position(const K& key) const {
    if (size() == 0) return kMissing;
    const uint32_t at = slots_[probe(key)];
    return at == kEmpty ? kMissing : at;
  }

  // Squeezes the dead entries out, keeping the order of the living, and lays the index anew; allocates
  // nothing.
  void compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (!entries_[i].live) continue;
      if (kept != i) entries_[kept] = std::move(entries_[i]);
      ++kept;
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
    dead_ = 0;
    reindex(slots_.size());
  }

  void reindex(std::size_t slotCount) {
    slots_.assign(slotCount, kEmpty);
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].live) slots_[probe(entries_[i].kv.first)] = static_cast<uint32_t>(i);
  }

  Entries entries_;
  std::vector<uint32_t> slots_;  // entry positions, kEmpty where free; the size is a power of two
  std::size_t dead_ = 0;         // erased entries still in the vector
  [[no_unique_address]] Hash hash_{};
};

}  // namespace MatchThree
