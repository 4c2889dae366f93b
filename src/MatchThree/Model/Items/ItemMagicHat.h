#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// A magic hat. A hit that would empty it leaves it at level 1 and raises NeedSpread for its
// control, which spawns pieces and restores it; it is never removed by hits.
class ItemMagicHat : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemMagicHat(int32_t level);
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;
  // The level its control restores it to.
  int32_t getMaxLevel() const { return 3; }

  bool NeedSpread = false;
};

}  // namespace MatchThree
