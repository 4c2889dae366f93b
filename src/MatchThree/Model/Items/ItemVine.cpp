/*
 * Builds the vine and sets the two flags that forbid dropping out and swapping.
 */
#include "MatchThree/Model/Items/ItemVine.h"

#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemVine::ItemVine(int32_t level) : ItemWithTraits(itemTraitsFamily2(ItemType_Vine), ItemType_Vine, level) {
  isForbidItemDropOut = true;
  isForbidItemSwap = true;
}

}  // namespace MatchThree
