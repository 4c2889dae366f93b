#pragma once

#include "Common/Structures/Lifecycle.h"

namespace marlo::common::structures {

// Base of a manager class T (deriving from Manager<T>) with one lazily created process-wide instance,
// kept until the process ends.
template <class T>
class Manager : public IManager {
 public:
  static T& Instance() {
    static T* s_instance = new T();
    return *s_instance;
  }

 protected:
  Manager() = default;
};

}  // namespace marlo::common::structures
