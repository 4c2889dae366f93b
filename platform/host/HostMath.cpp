#include "platform/host/HostMath.h"

namespace host {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  float len = axis.Magnitude();
  if (len == 0) return Identity();
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half) / len;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Vector3 operator*(const Quaternion& q, const Vector3& v) {
  // v' = v + 2w(u x v) + 2u x (u x v), with u the vector part.
  Vector3 u{q.x, q.y, q.z};
  Vector3 t{2 * (u.y * v.z - u.z * v.y), 2 * (u.z * v.x - u.x * v.z), 2 * (u.x * v.y - u.y * v.x)};
  Vector3 c{u.y * t.z - u.z * t.y, u.z * t.x - u.x * t.z, u.x * t.y - u.y * t.x};
  return v + t * q.w + c;
}

}  // namespace host
