#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// A Middle blocker whose element is given at creation (the gummy bear uses it).
class ItemMiddleCommon : public ItemWithTraits<ItemBase> {
 public:
  ItemMiddleCommon(MyElement element, int32_t level);
};

}  // namespace MatchThree
