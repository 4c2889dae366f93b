/*
 * Builds a bottle on the common movable base, then sets its item type.
 */
#include "MatchThree/Model/Items/ItemTreasureBottle.h"

namespace MatchThree {

ItemTreasureBottle::ItemTreasureBottle(int32_t level) : ItemMovableCommon(Ele_TreasureBottle, level) {
  ItemType = ItemType_TreasureBottle;
}

}  // namespace MatchThree
