#pragma once

#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// The rows of the multi-cell boxes and machines, single-cell blockers, covers, floors, cell features
// and collectables. std::logic_error for a kind without a row here.
const ItemKindTraits& itemTraitsFamily1(ItemTypeEnum itemType);

}  // namespace MatchThree
