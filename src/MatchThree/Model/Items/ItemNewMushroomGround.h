#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// The ground a new mushroom grows from, in the Bottom layer; only effects reach it.
class ItemNewMushroomGround : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemNewMushroomGround(int32_t level);
};

}  // namespace MatchThree
