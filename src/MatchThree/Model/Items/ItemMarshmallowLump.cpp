/*
 * Builds the lump from its traits and passes the level to the base without clamping it.
 */
#include "MatchThree/Model/Items/ItemMarshmallowLump.h"

#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemMarshmallowLump::ItemMarshmallowLump(int32_t level)
    : ItemWithTraits(itemTraitsFamily2(ItemType_Marshmallow_Lump), ItemType_Marshmallow_Lump, level) {}

}  // namespace MatchThree
