#pragma once

#include <cstdint>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"

namespace MatchThree {

// The track between two magnets; no hit reaches it.
class ItemMagneticLine : public ItemWithTraits<ItemBase> {
 public:
  ItemMagneticLine(CoordinateInt linkCellA, CoordinateInt linkCellB);
  bool isLinkedWith(CoordinateInt cell) const { return cell == LinkCellA || cell == LinkCellB; }
  // LinkCellB for LinkCellA, and LinkCellA for every other cell.
  CoordinateInt getOtherLinkedCoor(CoordinateInt cell) const {
    return cell == LinkCellA ? LinkCellB : LinkCellA;
  }

  CoordinateInt LinkCellA;
  CoordinateInt LinkCellB;
};

}  // namespace MatchThree
