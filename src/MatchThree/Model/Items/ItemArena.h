#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "MatchThree/Model/ItemBase.h"

namespace MatchThree {

// Owns the items of one level that are not pooled. Everything it makes lives until clear(), so the raw
// pointers that cells and multi-cell groups hold stay valid for the whole level.
class ItemArena {
 public:
  ItemArena() = default;
  ItemArena(const ItemArena&) = delete;
  ItemArena& operator=(const ItemArena&) = delete;

  template <class T, class... Args>
  T* make(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* item = owned.get();
    items.push_back(std::move(owned));
    return item;
  }

  std::size_t size() const { return items.size(); }
  void clear() { items.clear(); }

 private:
  std::vector<std::unique_ptr<ItemBase>> items;
};

}  // namespace MatchThree
