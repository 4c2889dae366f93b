// Hit-rule steps shared by the blocker and machine item classes.
#pragma once

#include <algorithm>
#include <cstdint>

#include "MatchThree/Model/ItemBase.h"

namespace MatchThree::HitRules {

// level - amount, not below 0; formed in 64 bits so no strength overflows.
inline int32_t levelAfter(int32_t level, int32_t amount) {
  const int64_t remaining = static_cast<int64_t>(level) - static_cast<int64_t>(amount);
  return static_cast<int32_t>(std::clamp<int64_t>(remaining, 0, INT32_MAX));
}

// The magic hat and seed box rule: refused while armed or empty; a hit that would empty the item arms it
// at level 1 instead of removing it; any other hit wears it down and starts the recover.
inline bool armingHit(ItemBase& item, bool& armed, int32_t amount) {
  const int32_t level = item.ItemLevel();
  if (armed || level <= 0) return false;
  if (static_cast<int64_t>(level) - static_cast<int64_t>(amount) <= 0) {
    item.setItemLevel(1);
    armed = true;
  } else {
    item.setItemLevel(levelAfter(level, amount));
    item.itemIntoMatchRecover();
  }
  return true;
}

}  // namespace MatchThree::HitRules
