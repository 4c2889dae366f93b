#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// A seed box. A hit that would empty it leaves it at level 1 and raises NeedSow for its
// control, which sows ice and restores it; it is never removed by hits.
class ItemSeedBox : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemSeedBox(int32_t level);
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;
  // The level its control restores it to.
  int32_t getMaxLevel() const { return 3; }

  bool NeedSow = false;
};

}  // namespace MatchThree
