#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// A marshmallow lump under the piece (Bottom layer); one hit removes it at once. The item factory
// makes it at level 1 whatever the level data says.
class ItemMarshmallowLump : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemMarshmallowLump(int32_t level);

  bool IsGrowing = false;
};

}  // namespace MatchThree
