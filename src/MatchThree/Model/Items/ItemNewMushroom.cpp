/*
 * Builds the item from its family 2 traits and a start level, leaving hits to the inherited
 * handling.
 */
#include "MatchThree/Model/Items/ItemNewMushroom.h"

#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemNewMushroom::ItemNewMushroom(int32_t level)
    : ItemWithTraits(itemTraitsFamily2(ItemType_NewMushroom), ItemType_NewMushroom, level) {}

}  // namespace MatchThree
