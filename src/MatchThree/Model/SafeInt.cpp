/*
 * Draws masking offsets from one shared generator, seeded on first use, and stores integers as
 * value plus offset.
 */
#include "MatchThree/Model/SafeInt.h"

namespace Zorvin {

std::mt19937& MaskRandom::engine() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

int32_t MaskRandom::nextOffset() {
  std::uniform_int_distribution<int32_t> range(kMinOffset, kMaxOffset);
  return range(engine());
}

void MaskRandom::reset(uint32_t seed) { engine().seed(seed); }

void MaskRandom::reset() { engine().seed(std::random_device{}()); }

// Setting 5 with offset 100 stores 105; GetValue subtracts 100 again.
void SafeInt::SetValue(int32_t value) {
  m_EncryptKey = MaskRandom::nextOffset();
  m_Value = add(value, m_EncryptKey);
}

}  // namespace Zorvin
