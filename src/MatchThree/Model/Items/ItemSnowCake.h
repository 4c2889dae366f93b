#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// A snow block in the Middle layer: one level per hit, side hits from chains and colour effects.
class ItemSnowCake : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemSnowCake(int32_t level);
};

}  // namespace MatchThree
