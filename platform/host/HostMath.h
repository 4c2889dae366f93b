/*
 * Supplies the small value types that scene, layout and drawing code pass around by value. Vectors
 * and quaternions share one style: operators return new values, compound assignment is built on
 * them, and comparison is exact for each component. Quaternions rotate vectors through operator*,
 * and HashCombine supports the hash of Vector2Int at the end.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>

// The host's value types: vectors, a rotation, a rectangle and a colour. Plain aggregates of floats (or
// ints) with the arithmetic the scene model and the layout code need; no SIMD, no implicit rounding.
namespace host {

struct Vector2 {
  float x = 0;
  float y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  // Skips the square root, which is enough for comparing lengths: (3, 4) gives 25 here and 5 from
  // Magnitude.
  float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).Magnitude(); }

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
  // The divisor is not checked; with IEEE floats a zero gives infinities or NaN instead of
  // stopping.
  friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  // Exact comparison; callers that want a tolerance compare SqrMagnitude of the difference.
  friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
};

// Integer coordinates compare exactly, which makes this type suitable as a key in hashed
// containers.
struct Vector2Int {
  int32_t x = 0;
  int32_t y = 0;

  constexpr Vector2Int() = default;
  constexpr Vector2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}
  friend constexpr bool operator==(Vector2Int a, Vector2Int b) = default;
};

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: widening like the host's own vectors
  // Explicit because it drops z, whereas the widening from Vector2 loses nothing and is implicit.
  constexpr explicit operator Vector2() const { return {x, y}; }

  float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
  // The factor is not clamped, so values outside 0 to 1 extrapolate: from 2 to 6 with t = 1.5
  // gives 8.
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
  static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

  friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(const Vector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator*(float s, const Vector3& a) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator/(const Vector3& a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
  Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
  // A vector with a NaN component is not equal even to itself, while 0 and -0 compare equal.
  friend constexpr bool operator==(const Vector3& a, const Vector3& b) = default;
};

struct Vector4 {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;
  friend constexpr bool operator==(const Vector4& a, const Vector4& b) = default;
};

// A unit quaternion; the default is no rotation.
struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  // Must be 1 by default, since four zeros would not be a rotation.
  float w = 1;

  static constexpr Quaternion Identity() { return {}; }
  // For unit quaternions a result near 1 or -1 means nearly the same rotation, because q and -q
  // turn vectors alike.
  static float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Rotation by the given angles in degrees, applied about z, then x, then y.
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  // The axis may have any non-zero length, as it is divided out; a zero axis gives the identity.
  static Quaternion AngleAxis(float degrees, const Vector3& axis);

  // The product applies b first and then a, so swapping the operands generally changes the result.
  friend Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  friend Vector3 operator*(const Quaternion& q, const Vector3& v);
  // Negating the vector part inverts only a unit quaternion; another length would also need
  // dividing by the squared magnitude.
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  // Compares components, not rotations: q and -q are unequal although they turn vectors the same
  // way.
  friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) = default;
};

// An axis-aligned rectangle: position of its lower-left corner and its size.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  constexpr Rect() = default;
  // Sizes are stored as given; a negative width puts xMax to the left of xMin, and Contains is
  // then false for all points.
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 position() const { return {x, y}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  // The lower edges belong to the rectangle and the upper ones do not, so neighbours never both
  // claim a shared edge. For (0, 0, 10, 10) and (10, 0, 10, 10), the point (10, 5) is only in the
  // second.
  bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

// The default is opaque black, as alpha starts at 1.
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  friend constexpr bool operator==(const Color& a, const Color& b) = default;
};

// Combines hash values in order, for value types made of several fields.
inline size_t HashCombine(size_t seed, size_t value) {
  // Seed and value are mixed differently, so the order of fields matters and (1, 2) does not
  // simply mirror (2, 1). Unsigned overflow wraps and is harmless here.
  return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

}  // namespace host

// Uses the same two fields as operator==, so equal vectors hash equally, as unordered containers
// require. A field added to one must be added to the other.
template <>
struct std::hash<host::Vector2Int> {
  size_t operator()(host::Vector2Int v) const noexcept {
    return host::HashCombine(std::hash<int32_t>{}(v.x), std::hash<int32_t>{}(v.y));
  }
};
