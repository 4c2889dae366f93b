/*
 * Exchanges two values of one type in place through std::swap.
 */
#pragma once

#include <utility>

namespace Zorvin {

class CommonMethod {
 public:
  template <typename T>
  static void Swap(T& a, T& b) {
    std::swap(a, b);
  }
};

}  // namespace Zorvin
