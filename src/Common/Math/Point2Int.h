#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/host/HostMath.h"

// An integer point; converts to and from the host's integer vector coordinate by coordinate.
struct Point2Int {
  int32_t x = 0;
  int32_t y = 0;

  constexpr Point2Int() = default;
  constexpr Point2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}
  constexpr Point2Int(host::Vector2Int v) : x(v.x), y(v.y) {}     // NOLINT: implicit like the host vector
  constexpr operator host::Vector2Int() const { return {x, y}; }  // NOLINT

  friend constexpr bool operator==(Point2Int a, Point2Int b) = default;
};

template <>
struct std::hash<Point2Int> {
  size_t operator()(Point2Int p) const noexcept {
    return host::HashCombine(std::hash<int32_t>{}(p.x), std::hash<int32_t>{}(p.y));
  }
};
