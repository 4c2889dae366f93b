#pragma once

#include <cstdint>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/ItemBase.h"

namespace MatchThree {

// The track between two magnets; no hit reaches it.
class ItemMagneticLine : public ItemBase {
 public:
  ItemMagneticLine(CoordinateInt linkCellA, CoordinateInt linkCellB);

  bool getBreakJamSpread() const override { return true; }
  bool isLinkedWith(CoordinateInt cell) const { return cell == LinkCellA || cell == LinkCellB; }
  // LinkCellB for LinkCellA, and LinkCellA for every other cell.
  CoordinateInt getOtherLinkedCoor(CoordinateInt cell) const {
    return cell == LinkCellA ? LinkCellB : LinkCellA;
  }

  CoordinateInt LinkCellA;
  CoordinateInt LinkCellB;
};

}  // namespace MatchThree
