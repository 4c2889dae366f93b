#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// A vine over the piece (High layer): the piece can neither fall out nor be swapped.
class ItemVine : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemVine(int32_t level);

  bool DirectionLeft = true;
};

}  // namespace MatchThree
