#pragma once

namespace MatchThree {

class IPool;
template <class T>
class ObjectPool;

// Base of every object that an ObjectPool makes and takes back. The pool that made an object marks it,
// so that the pool can refuse objects it does not own and a second give-back of the same object.
class PoolableObject {
 public:
  PoolableObject() = default;
  // A copy is a new object: it belongs to no pool.
  PoolableObject(const PoolableObject&) noexcept {}
  PoolableObject& operator=(const PoolableObject&) noexcept { return *this; }
  virtual ~PoolableObject() = default;

  // Called by the pool when the object is given back, before it is stored for reuse.
  virtual void onRecycle() {}

 private:
  template <class T>
  friend class ObjectPool;

  const IPool* ownerPool_ = nullptr;
  bool inPool_ = false;
};

}  // namespace MatchThree
