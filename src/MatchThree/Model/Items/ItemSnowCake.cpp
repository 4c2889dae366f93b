/*
 * Builds a snow block whose hit rules, times and score come from itemTraitsFamily2.
 */
#include "MatchThree/Model/Items/ItemSnowCake.h"

#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemSnowCake::ItemSnowCake(int32_t level)
    : ItemWithTraits(itemTraitsFamily2(ItemType_Snow), ItemType_Snow, level) {}

}  // namespace MatchThree
