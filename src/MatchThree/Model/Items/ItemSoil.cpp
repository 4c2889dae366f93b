/*
 * Sets up a soil cell from the shared Soil row and stores its group number.
 */
#include "MatchThree/Model/Items/ItemSoil.h"

#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemSoil::ItemSoil(int32_t level, int32_t groupId)
    : ItemWithTraits(itemTraitsFamily2(ItemType_Soil), ItemType_Soil, level), GroupID(groupId) {
  isLinkItemAppear = true;
}

}  // namespace MatchThree
