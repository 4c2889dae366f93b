#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// A mushroom that grows from its ground; worn down like a blocker.
class ItemNewMushroom : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemNewMushroom(int32_t level);
};

}  // namespace MatchThree
