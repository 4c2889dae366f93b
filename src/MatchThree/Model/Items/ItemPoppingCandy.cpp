/*
 * Builds the item from its family 2 traits and a start level, with no hit override.
 */
#include "MatchThree/Model/Items/ItemPoppingCandy.h"

#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemPoppingCandy::ItemPoppingCandy(int32_t level)
    : ItemWithTraits(itemTraitsFamily2(ItemType_PoppingCandy), ItemType_PoppingCandy, level) {}

}  // namespace MatchThree
