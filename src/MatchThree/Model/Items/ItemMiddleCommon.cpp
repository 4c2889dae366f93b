/*
 * Builds an item whose traits and element both come from the argument, with no item type set.
 */
#include "MatchThree/Model/Items/ItemMiddleCommon.h"

#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemMiddleCommon::ItemMiddleCommon(MyElement element, int32_t level)
    : ItemWithTraits(middleCommonTraits(element), ItemType_None, level) {
  setElementType(element);
}

}  // namespace MatchThree
