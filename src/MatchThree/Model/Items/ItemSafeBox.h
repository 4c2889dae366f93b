#pragma once

#include <cstdint>

#include "MatchThree/Model/Items/ItemArena.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"

namespace MatchThree {

// A 2x2 safe, worn down once per match by effects on any of its cells.
class ItemSafeBox : public ItemWithTraits<ItemMultiLink> {
 public:
  ItemSafeBox(ItemSafeBox* root, int32_t level);
  // The parts are made at level 1; the item's level is the root's.
  static ItemSafeBox* create(ItemArena& arena, int32_t column, int32_t row, int32_t level);
};

}  // namespace MatchThree
