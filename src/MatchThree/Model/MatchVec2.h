// A point or vector in board units (one cell is Cof_TileWidth wide), y upward.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace MatchThree {

// Hash of a float: its bit pattern, with both zeros and every NaN folded together.
inline int32_t floatHashCode(float value) {
  if (value == 0.0f) return 0;
  if (std::isnan(value)) return static_cast<int32_t>(0x7FC00000u);
  return std::bit_cast<int32_t>(value);
}

struct MatchVec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr MatchVec2() = default;
  constexpr MatchVec2(float x, float y) : x(x), y(y) {}

  constexpr float X() const { return x; }
  constexpr float Y() const { return y; }

  void set(float newX, float newY) {
    x = newX;
    y = newY;
  }
  void set(const MatchVec2& v) { set(v.x, v.y); }
  void add(const MatchVec2& v) {
    x += v.x;
    y += v.y;
  }
  void subtract(const MatchVec2& v) {
    x -= v.x;
    y -= v.y;
  }
  void negate() {
    x = -x;
    y = -y;
  }
  void scale(float s) {
    x *= s;
    y *= s;
  }

  MatchVec2 operator+(const MatchVec2& v) const { return {x + v.x, y + v.y}; }
  MatchVec2 operator-(const MatchVec2& v) const { return {x - v.x, y - v.y}; }
  MatchVec2 operator*(float s) const { return {x * s, y * s}; }
  MatchVec2 operator/(float s) const { return {x / s, y / s}; }
  friend MatchVec2 operator*(float s, const MatchVec2& v) { return v * s; }

  // Approximate: both components strictly closer than 1e-5 in single precision.
  bool Equals(const MatchVec2& v) const { return std::fabs(x - v.x) < 1e-5f && std::fabs(y - v.y) < 1e-5f; }
  bool operator==(const MatchVec2& v) const { return Equals(v); }
  bool operator!=(const MatchVec2& v) const { return !Equals(v); }

  int32_t GetHashCode() const { return floatHashCode(x) ^ floatHashCode(y); }

  float distance(const MatchVec2& v) const {
    const float dx = x - v.x;
    const float dy = y - v.y;
    return std::sqrt(dx * dx + dy * dy);
  }
};

}  // namespace MatchThree
