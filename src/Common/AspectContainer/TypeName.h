#pragma once

#include <string>
#include <typeinfo>

namespace marlo::container {

// The type's own name without its namespaces or enclosing classes ("IState" for
// marlo::container::IState); template arguments stay as written by the compiler.
std::string SimpleTypeName(const std::type_info& type);

template <class T>
const std::string& SimpleTypeName() {
  static const std::string name = SimpleTypeName(typeid(T));
  return name;
}

}  // namespace marlo::container
