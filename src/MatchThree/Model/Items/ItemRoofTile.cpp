/*
 * Builds the item from its family 2 traits, then sets the two flags that block swapping and normal
 * matching.
 */
#include "MatchThree/Model/Items/ItemRoofTile.h"

#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemRoofTile::ItemRoofTile(int32_t level)
    : ItemWithTraits(itemTraitsFamily2(ItemType_RoofTile), ItemType_RoofTile, level) {
  isForbidItemSwap = true;
  IsForbidPiecesNormalMatch = true;
}

}  // namespace MatchThree
