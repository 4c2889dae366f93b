#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// A mushroom: each hit takes exactly one level, and it never goes below level 1.
class ItemMushroom : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemMushroom(int32_t level);
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;
};

}  // namespace MatchThree
