/*
 * Passes the box's family traits, type and starting level to the shared item base.
 */
#include "MatchThree/Model/Items/ItemWoodBox.h"

#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemWoodBox::ItemWoodBox(int32_t level)
    : ItemWithTraits(itemTraitsFamily2(ItemType_WoodBox), ItemType_WoodBox, level) {}

}  // namespace MatchThree
