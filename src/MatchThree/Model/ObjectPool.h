#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "MatchThree/Model/PoolableObject.h"

namespace MatchThree {

// A pool of one kind, reachable without its element type through the pool registry.
class IPool {
 public:
  virtual ~IPool() = default;
  // Gives back an object known only by its base; ignored unless this pool made it.
  virtual void despawnPoolable(PoolableObject* obj) = 0;
  // Objects this pool has made and owns.
  virtual std::size_t createdCount() const = 0;
  // Objects waiting in the pool to be handed out.
  virtual std::size_t freeCount() const = 0;
};

template <class T>
class IPoolOf : public IPool {
 public:
  virtual T* spawnT() = 0;
  virtual void despawn(T* obj) = 0;
};

// Owns every object it made for its whole life; a spawned object is lent out until it is given back.
// The pool only grows: an object made because the stack was empty stays with the pool.
template <class T>
class ObjectPool final : public IPoolOf<T> {
  static_assert(std::is_base_of_v<PoolableObject, T>, "pooled objects derive from PoolableObject");

 public:
  explicit ObjectPool(int32_t initialSize = 0) {
    const auto count = initialSize > 0 ? static_cast<std::size_t>(initialSize) : 0;
    made_.reserve(count);
    pool.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      T* obj = make();
      obj->inPool_ = true;
      pool.push_back(obj);
    }
  }
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // The top object of the stack, or a new one when it is empty; not reset on the way out.
  T* spawn() {
    if (pool.empty()) return make();
    T* obj = pool.back();
    pool.pop_back();
    obj->inPool_ = false;
    return obj;
  }

  T* spawnT() override { return spawn(); }

  // Resets the object and keeps it for reuse. Objects this pool did not make, and objects already given
  // back, are ignored: taking them would hand one object out twice or keep one this pool does not own.
  void despawn(T* obj) override {
    if (obj == nullptr || obj->ownerPool_ != this || obj->inPool_) return;
    obj->onRecycle();
    obj->inPool_ = true;
    pool.push_back(obj);
  }

  void despawnPoolable(PoolableObject* obj) override {
    if (obj == nullptr || obj->ownerPool_ != this) return;
    despawn(static_cast<T*>(obj));
  }

  // Makes objects until at least count wait in the pool, then applies warm to every waiting object (to
  // reserve its lists), so that handing them out during play allocates nothing.
  template <class Fn>
  void prewarm(std::size_t count, Fn&& warm) {
    if (count > pool.size()) made_.reserve(made_.size() + (count - pool.size()));
    pool.reserve(count);
    while (pool.size() < count) {
      T* obj = make();
      obj->inPool_ = true;
      pool.push_back(obj);
    }
    // Objects lent out now come back later: the free stack holds them all without growing.
    pool.reserve(made_.size());
    for (T* obj : pool) warm(*obj);
  }

  std::size_t createdCount() const override { return made_.size(); }
  std::size_t freeCount() const override { return pool.size(); }

 private:
  T* make() {
    made_.push_back(std::make_unique<T>());
    // The free stack can then take back every object without growing when it is given back.
    if (pool.capacity() < made_.size()) pool.reserve(made_.capacity());
    T* obj = made_.back().get();
    obj->ownerPool_ = this;
    return obj;
  }

  std::vector<std::unique_ptr<T>> made_;
  std::vector<T*> pool;  // the free stack; the top is the back
};

}  // namespace MatchThree
