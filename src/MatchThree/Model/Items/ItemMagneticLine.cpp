/*
 * Builds the track item at a fixed level of 1 and keeps the two joined cells in the order given.
 */
#include "MatchThree/Model/Items/ItemMagneticLine.h"

#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemMagneticLine::ItemMagneticLine(CoordinateInt linkCellA, CoordinateInt linkCellB)
    : ItemWithTraits(itemTraitsFamily2(ItemType_MagneticLine), ItemType_MagneticLine, 1),
      LinkCellA(linkCellA),
      LinkCellB(linkCellB) {}

}  // namespace MatchThree
