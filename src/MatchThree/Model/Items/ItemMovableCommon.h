#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// An item that behaves like a piece: it falls, swaps and is carried by the refill. One class serves
// the collectables, droppable goals and breakable pots; the element is given at creation.
class ItemMovableCommon : public ItemWithTraits<ItemBase> {
 public:
  ItemMovableCommon(MyElement element, int32_t level);
  bool getEnableDrop() const override { return true; }
  bool getEnableSwap() const override { return true; }
};

}  // namespace MatchThree
