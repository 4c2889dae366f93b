#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "MatchThree/Elements/ChargeFireControl.h"
#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/Items/ItemMechanismBlockers.h"

namespace MatchThree {

class Pieces;

// Magic boxes: a charged box strikes MagicboxMatchNum cells, chosen first among the level's priority
// elements, then among idle pieces, then dropping pieces, then any cell without a box; it then
// recharges to level 2. Each chosen cell is reserved with ChessBoardState_SingleMatch until its hit.
class MagicBoxControl : public ChargeFireControl<ItemMagicBox, EleMBState> {
 public:
  using TargetList = std::vector<std::pair<CoordinateInt, uint64_t>>;

  explicit MagicBoxControl(MatchDataPool* level);

  void reserveForLevel(std::size_t cells) override;
  void strikeMatch(ItemMagicBox* magicBox);

 protected:
  void fire(ItemMagicBox* item) override { strikeMatch(item); }

 private:
  struct PriorityGroup {
    int32_t priority = 0;
    std::vector<ItemBase*> items;
  };

  bool isEligible(CoordinateInt cell) const;
  bool isShort() const;
  void choose(CoordinateInt cell, uint64_t id);
  // The id the strike holds in place for a priority item: what a fly or ice box carries, or the piece.
  uint64_t heldItemId(ItemBase* item) const;
  void choosePriorityTargets();
  void chooseRandomCells();
  void chooseDroppingPieces();
  void chooseAnyCells();

  TargetList targets;
  std::vector<PriorityGroup> groups;
  std::size_t groupCount = 0;
  std::vector<CoordinateInt> candidates;
  std::vector<Pieces*> droppingPieces;
  std::size_t wanted = 0;
};

}  // namespace MatchThree
