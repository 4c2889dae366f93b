#pragma once

#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// The rows of the blockers, covers and floor items, the movable items, the single-cell machines, the
// multi-cell tubes, houses, potions, safes, slot machines and coils, the spawner and the board
// features. std::logic_error for a kind without a row here.
const ItemKindTraits& itemTraitsFamily2(ItemTypeEnum itemType);

// The row a movable item of this element uses: the element's own kind, or a kind-less row with the
// common movable rules for any other element.
const ItemKindTraits& movableTraits(MyElement element);

// The row of a Middle blocker made for this element: the gummy bear's kind, or an unfiled row with the
// common rules (the snow element keeps its own removal time).
const ItemKindTraits& middleCommonTraits(MyElement element);

}  // namespace MatchThree
