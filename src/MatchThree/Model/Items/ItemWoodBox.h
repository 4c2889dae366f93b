#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// A wooden box; it takes hits with the snow block's rule, times and score.
class ItemWoodBox : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemWoodBox(int32_t level);
};

}  // namespace MatchThree
