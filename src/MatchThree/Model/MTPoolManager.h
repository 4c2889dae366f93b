#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "MatchThree/Model/CollectionPool.h"
#include "MatchThree/Model/ObjectPool.h"

namespace MatchThree {

// Registry of pools keyed by the pooled class. A class without a pool gets an empty one on first use.
class MTPoolManager {
 public:
  MTPoolManager() = default;
  MTPoolManager(const MTPoolManager&) = delete;
  MTPoolManager& operator=(const MTPoolManager&) = delete;

  // Registers an object pool of T with initialSize objects, in place of any pool registered for T.
  template <class T>
  requires std::is_base_of_v<PoolableObject, T>
  void addPool(int32_t initialSize) { registerPool(typeid(T), std::make_unique<ObjectPool<T>>(initialSize)); }

  // Registers a pool of TCollection lists the same way.
  template <class TCollection, class TItem = typename TCollection::value_type>
  void addPool(int32_t initialSize) {
    registerPool(typeid(TCollection), std::make_unique<CollectionPool<TCollection, TItem>>(initialSize));
  }

  // Warms the object pool of T (created if missing): see ObjectPool::prewarm.
  template <class T, class Fn>
  requires std::is_base_of_v<PoolableObject, T>
  void prewarm(std::size_t count, Fn&& warm) {
    static_cast<ObjectPool<T>*>(poolFor<T>())->prewarm(count, std::forward<Fn>(warm));
  }

  template <class T>
  T* spawn() {
    return poolFor<T>()->spawnT();
  }

  // Gives an object back to the pool registered for its own class. An object that pool did not make
  // (one made by a replaced pool, or never pooled) is ignored.
  template <class T>
  void despawn(T* obj) {
    if (obj == nullptr) return;
    if constexpr (std::is_base_of_v<PoolableObject, T>) {
      IPool* pool = find(typeid(*obj));
      if (pool != nullptr) pool->despawnPoolable(obj);
    } else {
      IPool* pool = find(typeid(T));
      if (pool != nullptr) static_cast<IPoolOf<T>*>(pool)->despawn(obj);
    }
  }

  // The pool registered for T, or null.
  template <class T>
  IPoolOf<T>* findPool() {
    return static_cast<IPoolOf<T>*>(find(typeid(T)));
  }

 private:
  template <class T>
  IPoolOf<T>* poolFor() {
    if (IPool* pool = find(typeid(T))) return static_cast<IPoolOf<T>*>(pool);
    if constexpr (std::is_base_of_v<PoolableObject, T>) {
      addPool<T>(0);
    } else {
      addPool<T, typename T::value_type>(0);
    }
    return static_cast<IPoolOf<T>*>(find(typeid(T)));
  }

  IPool* find(std::type_index key) const;
  void registerPool(std::type_index key, std::unique_ptr<IPool> pool);

  // Only looked up, never walked.
  std::unordered_map<std::type_index, std::unique_ptr<IPool>> pools;
  // Replaced pools still own the objects they lent out; they are kept until the registry goes.
  std::vector<std::unique_ptr<IPool>> retiredPools_;
};

}  // namespace MatchThree
