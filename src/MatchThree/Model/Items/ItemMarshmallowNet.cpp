/*
 * Builds the net and sets the two flags that hold the piece; the level passes to the base as
 * given.
 */
#include "MatchThree/Model/Items/ItemMarshmallowNet.h"

#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemMarshmallowNet::ItemMarshmallowNet(int32_t level)
    : ItemWithTraits(itemTraitsFamily2(ItemType_Marshmallow_Net), ItemType_Marshmallow_Net, level) {
  isForbidItemDropOut = true;
  isForbidItemSwap = true;
}

}  // namespace MatchThree
