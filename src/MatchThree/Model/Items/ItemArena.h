#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "MatchThree/Model/ItemBase.h"

namespace MatchThree {

// Owns the items of one level that are not pooled. Everything it makes lives until clear(), so the raw
// pointers that cells and multi-cell groups hold stay valid for the whole level.
class ItemArena {
 public:
  ItemArena() = default;
  ~ItemArena() { clear(); }
  ItemArena(const ItemArena&) = delete;
  ItemArena& operator=(const ItemArena&) = delete;

  template <class T, class... Args>
  T* make(Args&&... args) {
    static_assert(alignof(T) <= alignof(std::max_align_t));
    void* room = takeRoom(sizeof(T));
    T* item =
        room == nullptr ? new T(std::forward<Args>(args)...) : new (room) T(std::forward<Args>(args)...);
    try {
      items.push_back({item, room != nullptr});
    } catch (...) {
      destroy({item, room != nullptr});
      throw;
    }
    return item;
  }

  // Sets aside room for `count` more items of up to `itemBytes` each, so that making them later in the
  // level takes nothing from the heap. Items beyond that room are allocated one by one.
  void reserve(std::size_t count, std::size_t itemBytes) {
    items.reserve(items.size() + count);
    const std::size_t slot = roundUp(itemBytes);
    if (count == 0 || slot == 0) return;
    blocks.push_back({std::make_unique<Slot[]>(count * (slot / sizeof(Slot))), count * slot, 0});
  }

  std::size_t size() const { return items.size(); }
  void clear() {
    for (const Owned& owned : items) destroy(owned);
    items.clear();
    blocks.clear();
  }

 private:
  struct alignas(std::max_align_t) Slot {
    std::byte bytes[alignof(std::max_align_t)];
  };
  struct Block {
    std::unique_ptr<Slot[]> memory;
    std::size_t bytes;
    std::size_t used;
  };
  struct Owned {
    ItemBase* item;
    bool inBlock;
  };

  // An item built in reserved room only has its destructor run; the room goes with its block.
  static void destroy(const Owned& owned) {
    if (owned.inBlock) {
      owned.item->~ItemBase();
    } else {
      delete owned.item;
    }
  }
  static std::size_t roundUp(std::size_t bytes) {
    return (bytes + sizeof(Slot) - 1) / sizeof(Slot) * sizeof(Slot);
  }
  void* takeRoom(std::size_t bytes) {
    const std::size_t need = roundUp(bytes);
    for (Block& block : blocks) {
      if (block.bytes - block.used < need) continue;
      void* room = reinterpret_cast<std::byte*>(block.memory.get()) + block.used;
      block.used += need;
      return room;
    }
    return nullptr;
  }

  std::vector<Owned> items;
  std::vector<Block> blocks;
};

}  // namespace MatchThree
