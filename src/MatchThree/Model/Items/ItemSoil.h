#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// Soil; soils with the same group number are handled together by their control.
class ItemSoil : public ItemWithTraits<ItemBase> {
 public:
  ItemSoil(int32_t level, int32_t groupId);

  int32_t GroupID;
};

}  // namespace MatchThree
