#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// Marks the final cell of a road.
class ItemRoadFinal : public ItemWithTraits<ItemBase> {
 public:
  ItemRoadFinal(int32_t column, int32_t row);
};

}  // namespace MatchThree
