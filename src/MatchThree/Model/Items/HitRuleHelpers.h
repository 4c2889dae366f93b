// Small rules shared by the blocker, machine and board-feature item classes.
#pragma once

#include <algorithm>
#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/MatchInfoDef.h"

namespace MatchThree::HitRules {

// Match model 2 shows no recover after a hit; the kinds that keep theirs do not call this.
inline float recoverTime(float configured) { return MatchConfig::Cof_MatchModel == 2 ? 0.0f : configured; }

// A side hit that only a colour special reaches.
inline bool isColourSource(const MatchRoundInfoDef& info) { return info.matchType == MatchType_Color; }

// level - amount, not below 0; formed in 64 bits so no strength overflows.
inline int32_t levelAfter(int32_t level, int32_t amount) {
  const int64_t remaining = static_cast<int64_t>(level) - static_cast<int64_t>(amount);
  return static_cast<int32_t>(std::clamp<int64_t>(remaining, 0, INT32_MAX));
}

// Whether level - amount reaches 0 or below, without overflow.
inline bool isEmptiedBy(int32_t level, int32_t amount) {
  return static_cast<int64_t>(level) - static_cast<int64_t>(amount) <= 0;
}

// The magic hat and seed box rule: refused while armed or empty; a hit that would empty the item arms it
// at level 1 instead of removing it; any other hit wears it down and starts the recover.
inline bool armingHit(ItemBase& item, bool& armed, int32_t amount) {
  const int32_t level = item.ItemLevel();
  if (armed || level <= 0) return false;
  if (isEmptiedBy(level, amount)) {
    item.setItemLevel(1);
    armed = true;
  } else {
    item.setItemLevel(levelAfter(level, amount));
    item.itemIntoMatchRecover();
  }
  return true;
}

}  // namespace MatchThree::HitRules
