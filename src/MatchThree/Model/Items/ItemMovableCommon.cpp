/*
 * The element picks the traits and is then stored; derived kinds replace the empty item type
 * afterwards.
 */
#include "MatchThree/Model/Items/ItemMovableCommon.h"

#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemMovableCommon::ItemMovableCommon(MyElement element, int32_t level)
    : ItemWithTraits(movableTraits(element), ItemType_None, level) {
  setElementType(element);
}

}  // namespace MatchThree
