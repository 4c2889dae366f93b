#include "MatchThree/Model/Items/ItemMagneticLine.h"

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

ItemMagneticLine::ItemMagneticLine(CoordinateInt linkCellA, CoordinateInt linkCellB)
    : ItemBase(ItemType_MagneticLine, 1) {
  setElementType(Ele_MagneticLine);
  orderType = OrderType_Middle;
  LinkCellA = linkCellA;
  LinkCellB = linkCellB;
}

}  // namespace MatchThree
