/*
 * Builds the item from its family traits and the given level, adding nothing more.
 */
#include "MatchThree/Model/Items/ItemWhiteChoc.h"

#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemWhiteChoc::ItemWhiteChoc(int32_t level)
    : ItemWithTraits(itemTraitsFamily2(ItemType_WhiteChoc), ItemType_WhiteChoc, level) {}

}  // namespace MatchThree
