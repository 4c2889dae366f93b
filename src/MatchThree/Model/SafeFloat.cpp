/*
 * Compares and hashes decoded values, not the masked bits.
 */
#include "MatchThree/Model/SafeFloat.h"

#include <cmath>

#include "MatchThree/Model/MatchVec2.h"

namespace Zorvin {

bool SafeFloat::Equals(const SafeFloat& other) const {
  // NaN equals nothing, itself included.
  return std::fabs(GetValue() - other.GetValue()) < 1e-5f;
}

int32_t SafeFloat::GetHashCode() const { return MatchThree::floatHashCode(GetValue()); }

}  // namespace Zorvin
