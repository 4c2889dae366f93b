#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "MatchThree/Model/ObjectPool.h"

namespace MatchThree {

// A pool of scratch collections (lists of TItem). Given-back collections are emptied and keep their
// storage, so a spawned one is empty and ready at once.
template <class TCollection, class TItem = typename TCollection::value_type>
class CollectionPool final : public IPoolOf<TCollection> {
 public:
  explicit CollectionPool(int32_t initialSize = 0) {
    const auto count = initialSize > 0 ? static_cast<std::size_t>(initialSize) : 0;
    made_.reserve(count);
    pool.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      TCollection* list = make();
      inPool_[list] = true;
      pool.push_back(list);
    }
  }
  CollectionPool(const CollectionPool&) = delete;
  CollectionPool& operator=(const CollectionPool&) = delete;

  TCollection* spawn() {
    if (pool.empty()) return make();
    TCollection* list = pool.back();
    pool.pop_back();
    inPool_[list] = false;
    return list;
  }

  TCollection* spawnT() override { return spawn(); }

  // Empties the collection and keeps it; collections this pool did not make and second give-backs are
  // ignored.
  void despawn(TCollection* list) override {
    if (list == nullptr) return;
    auto it = inPool_.find(list);
    if (it == inPool_.end() || it->second) return;
    list->clear();
    it->second = true;
    pool.push_back(list);
  }

  void despawnPoolable(PoolableObject*) override {}

  // Makes collections until at least count wait in the pool, then applies warm to every waiting one (to
  // reserve its storage), so that handing them out during play allocates nothing.
  template <class Fn>
  void prewarm(std::size_t count, Fn&& warm) {
    if (count > pool.size()) {
      made_.reserve(made_.size() + (count - pool.size()));
      inPool_.reserve(made_.size() + (count - pool.size()));
    }
    pool.reserve(count);
    while (pool.size() < count) {
      TCollection* list = make();
      inPool_[list] = true;
      pool.push_back(list);
    }
    for (TCollection* list : pool) warm(*list);
  }

  std::size_t createdCount() const override { return made_.size(); }
  std::size_t freeCount() const override { return pool.size(); }

 private:
  TCollection* make() {
    made_.push_back(std::make_unique<TCollection>());
    // The free stack can then take back every collection without growing when it is given back.
    if (pool.capacity() < made_.size()) pool.reserve(made_.capacity());
    TCollection* list = made_.back().get();
    inPool_.emplace(list, false);
    return list;
  }

  std::vector<std::unique_ptr<TCollection>> made_;
  std::vector<TCollection*> pool;  // the free stack; the top is the back
  // Only looked up, never walked: whether a collection made here is waiting in the pool.
  std::unordered_map<const TCollection*, bool> inPool_;
};

}  // namespace MatchThree
