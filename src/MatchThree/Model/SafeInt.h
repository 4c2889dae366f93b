// Masked integer counter: memory holds value + a random offset, every read subtracts it again.
#pragma once

#include <cstdint>
#include <random>

#include "MatchThree/Model/WrapMath.h"

namespace Zorvin {

// The generator of masking offsets; never one of the board streams.
class MaskRandom {
 public:
  static constexpr int32_t kMinOffset = 100;
  static constexpr int32_t kMaxOffset = 99999;

  // The next offset, uniform in [kMinOffset, kMaxOffset].
  static int32_t nextOffset();
  // For tests: restart the generator from a fixed seed.
  static void reset(uint32_t seed);
  // Restart the generator with nondeterministic seeding, as on first use.
  static void reset();

 private:
  static std::mt19937& engine();
};

class SafeInt {
 public:
  int32_t m_EncryptKey = 0;
  int32_t m_Value = 0;  // value + m_EncryptKey, wrapping

  SafeInt() = default;  // all zero, reads 0
  explicit SafeInt(int32_t value) { SetValue(value); }

  void SetValue(int32_t value);
  int32_t GetValue() const { return MatchThree::wrapSub(m_Value, m_EncryptKey); }
  int32_t Value() const { return GetValue(); }

  // Arithmetic decodes, computes with wrap-around and masks the result with a new offset.
  friend SafeInt operator+(const SafeInt& a, const SafeInt& b) {
    return SafeInt(add(a.GetValue(), b.GetValue()));
  }
  friend SafeInt operator+(const SafeInt& a, int32_t n) { return SafeInt(add(a.GetValue(), n)); }
  friend SafeInt operator+(int32_t n, const SafeInt& a) { return SafeInt(add(n, a.GetValue())); }
  friend SafeInt operator-(const SafeInt& a, const SafeInt& b) {
    return SafeInt(sub(a.GetValue(), b.GetValue()));
  }
  friend SafeInt operator-(const SafeInt& a, int32_t n) { return SafeInt(sub(a.GetValue(), n)); }
  friend SafeInt operator-(int32_t n, const SafeInt& a) { return SafeInt(sub(n, a.GetValue())); }

  friend bool operator==(const SafeInt& a, const SafeInt& b) { return a.GetValue() == b.GetValue(); }
  friend bool operator!=(const SafeInt& a, const SafeInt& b) { return !(a == b); }
  bool Equals(const SafeInt& other) const { return *this == other; }
  int32_t GetHashCode() const { return GetValue(); }

 private:
  static constexpr int32_t add(int32_t a, int32_t b) { return MatchThree::wrapAdd(a, b); }
  static constexpr int32_t sub(int32_t a, int32_t b) { return MatchThree::wrapSub(a, b); }
};

}  // namespace Zorvin
