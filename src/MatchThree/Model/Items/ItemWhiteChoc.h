#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// White chocolate: side hits from any effect next to it; its control makes it grow.
class ItemWhiteChoc : public ItemWithTraits<ItemBase> {
 public:
  explicit ItemWhiteChoc(int32_t level);

  bool IsGrowing = false;  // set by its control while it grows
};

}  // namespace MatchThree
