#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// A roof tile over the piece (Top layer): the piece cannot be swapped and stays out of chains;
// only effects on its own cell reach it.
class ItemRoofTile : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemRoofTile(int32_t level);
};

}  // namespace MatchThree
