#pragma once

#include <deque>
#include <memory>
#include <type_traits>

#include "Common/Structures/Lifecycle.h"

namespace marlo::common::structures {

// A first-in-first-out free list of reusable T objects per type. Released objects are kept as they are
// (nothing is reset) and the list has no size limit.
template <class T>
class ObjPool : public IObjPool {
 public:
  // The oldest released object, or a new T when none is kept.
  static std::unique_ptr<T> Obtain() {
    auto& pool = Pool();
    if (pool.empty()) return std::make_unique<T>();
    std::unique_ptr<T> head = std::move(pool.front());
    pool.pop_front();
    return head;
  }

  // Keeps the object for a later Obtain. A null object is ignored.
  static void Release(std::unique_ptr<T> tar) {
    if (tar) Pool().push_back(std::move(tar));
  }

  static size_t Count() { return Pool().size(); }

 private:
  static std::deque<std::unique_ptr<T>>& Pool() {
    static_assert(std::is_base_of_v<IObjPool, T>, "pooled types implement IObjPool");
    static std::deque<std::unique_ptr<T>> m_pool;
    return m_pool;
  }
};

}  // namespace marlo::common::structures
