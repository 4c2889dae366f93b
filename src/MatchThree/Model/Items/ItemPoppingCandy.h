#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// Popping candy in the Middle layer; no score of its own.
class ItemPoppingCandy : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemPoppingCandy(int32_t level);
};

}  // namespace MatchThree
