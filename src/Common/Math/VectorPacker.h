#pragma once

#include "platform/host/HostMath.h"

// Packs components in [0, 1] into the integer part of one float (at most 24 bits, so held exactly). Each
// component is clamped to [0, 1] (NaN counts as 0), scaled and rounded down.
class VectorPacker {
 public:
  VectorPacker() = delete;

  // 6 bits each: x + y * 2^6 + z * 2^12 + w * 2^18.
  static float ToFloat(float x, float y, float z, float w);
  static float ToFloat(const host::Vector4& factor);
  // 8 bits each: x + y * 2^8 + z * 2^16.
  static float ToFloat(float x, float y, float z);
  // 12 bits each: x + y * 2^12.
  static float ToFloat(float x, float y);
};
