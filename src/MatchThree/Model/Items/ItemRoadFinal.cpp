/*
 * Builds a level 0 marker from its family 2 traits and places it at the given cell.
 */
#include "MatchThree/Model/Items/ItemRoadFinal.h"

#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemRoadFinal::ItemRoadFinal(int32_t column, int32_t row)
    : ItemWithTraits(itemTraitsFamily2(ItemType_RoadFinal), ItemType_RoadFinal, 0) {
  setColumnRow(column, row);
}

}  // namespace MatchThree
