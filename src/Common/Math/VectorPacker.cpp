/*
 * Turns each component into a whole number of 6, 8 or 12 bits and adds them up at separate bit
 * positions. The sum stays below 2^24, up to which a float holds every integer.
 */
#include "Common/Math/VectorPacker.h"

#include <cstdint>

namespace {

uint32_t Quantise(float value, uint32_t scale) {
  if (!(value > 0)) return 0;  // also NaN
  // Capping at the scale keeps a component out of its neighbour's bits. ToFloat(1, 0.5) gives 4095
  // + 2047 * 4096 = 8388607.
  if (value >= 1) return scale;
  return static_cast<uint32_t>(value * static_cast<float>(scale));
}

}  // namespace

float VectorPacker::ToFloat(float x, float y, float z, float w) {
  return static_cast<float>(Quantise(x, 63) + (Quantise(y, 63) << 6) + (Quantise(z, 63) << 12) +
                            (Quantise(w, 63) << 18));
}

float VectorPacker::ToFloat(const host::Vector4& factor) {
  return ToFloat(factor.x, factor.y, factor.z, factor.w);
}

float VectorPacker::ToFloat(float x, float y, float z) {
  return static_cast<float>(Quantise(x, 255) + (Quantise(y, 255) << 8) + (Quantise(z, 255) << 16));
}

float VectorPacker::ToFloat(float x, float y) {
  return static_cast<float>(Quantise(x, 4095) + (Quantise(y, 4095) << 12));
}
