// Masked float counter. The offset is added to the float's bit pattern, not to its value, so every
// value (NaN, infinities and minus zero included) reads back bit for bit and timed levels replay exactly.
#pragma once

#include <bit>
#include <cstdint>

#include "MatchThree/Model/SafeInt.h"

namespace Zorvin {

class SafeFloat {
 public:
  int32_t m_EncryptKey = 0;
  uint32_t m_Value = 0;  // bit pattern of the value + m_EncryptKey, wrapping

  SafeFloat() = default;  // all zero, reads 0.0f
  explicit SafeFloat(float value) { SetValue(value); }

  void SetValue(float value) {
    m_EncryptKey = MaskRandom::nextOffset();
    m_Value = std::bit_cast<uint32_t>(value) + static_cast<uint32_t>(m_EncryptKey);
  }
  float GetValue() const { return std::bit_cast<float>(m_Value - static_cast<uint32_t>(m_EncryptKey)); }
  float Value() const { return GetValue(); }

  friend SafeFloat operator+(const SafeFloat& a, const SafeFloat& b) {
    return SafeFloat(a.GetValue() + b.GetValue());
  }
  friend SafeFloat operator+(const SafeFloat& a, float n) { return SafeFloat(a.GetValue() + n); }
  friend SafeFloat operator+(float n, const SafeFloat& a) { return SafeFloat(n + a.GetValue()); }
  friend SafeFloat operator-(const SafeFloat& a, const SafeFloat& b) {
    return SafeFloat(a.GetValue() - b.GetValue());
  }
  friend SafeFloat operator-(const SafeFloat& a, float n) { return SafeFloat(a.GetValue() - n); }
  friend SafeFloat operator-(float n, const SafeFloat& a) { return SafeFloat(n - a.GetValue()); }

  // Approximate: decoded values strictly closer than 1e-5.
  bool Equals(const SafeFloat& other) const;
  friend bool operator==(const SafeFloat& a, const SafeFloat& b) { return a.Equals(b); }
  friend bool operator!=(const SafeFloat& a, const SafeFloat& b) { return !a.Equals(b); }
  int32_t GetHashCode() const;
};

}  // namespace Zorvin
