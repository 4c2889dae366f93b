#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// A marshmallow net over the piece (High layer): the piece can neither fall out nor be swapped.
class ItemMarshmallowNet : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemMarshmallowNet(int32_t level);

  bool IsGrowing = false;
};

}  // namespace MatchThree
