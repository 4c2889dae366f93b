#pragma once

namespace marlo::common::structures {

// One lazily created instance of T per process, made with T's parameterless constructor on first use and
// kept (never destroyed) until the process ends.
template <class T>
class Singleton {
 public:
  static T& Instance() {
    static T* s_instance = new T();
    return *s_instance;
  }
};

}  // namespace marlo::common::structures
