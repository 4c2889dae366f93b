#include "MatchThree/Model/Items/ItemRoadFinal.h"

namespace MatchThree {

ItemRoadFinal::ItemRoadFinal(int32_t column, int32_t row) : ItemBase(ItemType_RoadFinal, 0) {
  setElementType(Ele_RoadFinal);
  setColumnRow(column, row);
}

}  // namespace MatchThree
