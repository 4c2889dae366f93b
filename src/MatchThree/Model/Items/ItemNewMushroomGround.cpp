/*
 * Builds the item from its family 2 traits and a start level, overriding none of the inherited hit
 * handling.
 */
#include "MatchThree/Model/Items/ItemNewMushroomGround.h"

#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemNewMushroomGround::ItemNewMushroomGround(int32_t level)
    : ItemWithTraits(itemTraitsFamily2(ItemType_NewMushroomGround), ItemType_NewMushroomGround, level) {}

}  // namespace MatchThree
