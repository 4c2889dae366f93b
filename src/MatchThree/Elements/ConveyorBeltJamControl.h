#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Elements/ConsumeStepChangeControl.h"
#include "MatchThree/Model/OrderedMap.h"

namespace MatchThree {

class ItemConveyorBeltJam;
class ItemPackedJamJar;

// Runs the conveyor belts: closed loops of belt cells, each carrying a jam jar. Every move shifts the
// jars of every loop one cell downstream; once every jar of a loop is down to level 0, the whole loop,
// belts and jars, breaks and leaves the board.
class ConveyorBeltJamControl : public ConsumeStepChangeControl {
 public:
  explicit ConveyorBeltJamControl(MatchDataPool* level) : ConsumeStepChangeControl(level) {}

  void readyBeforeInitChessBoard() override;
  void update(float dTime) override;
  void tryHandleChange() override;
  void reserveForLevel(std::size_t cells) override;

  const OrderedMap<int32_t, std::vector<ItemConveyorBeltJam*>>& getAllConveyorBeltJam() const {
    return itemConveyorBeltJamGroupList;
  }
  const OrderedMap<int32_t, std::vector<ItemPackedJamJar*>>& getAllPackedJamJar() const {
    return itemPackedJamJarGroupList;
  }

  // The belt cells of each loop by group id, in walking order.
  OrderedMap<int32_t, std::vector<ItemConveyorBeltJam*>> itemConveyorBeltJamGroupList;
  // The jars that stood on those cells at level start, by the same group id.
  OrderedMap<int32_t, std::vector<ItemPackedJamJar*>> itemPackedJamJarGroupList;

 private:
  // Gives every loop its group id, walking each from its first ungrouped belt.
  void initGroupId();
  // Sets the presentation's shape flags: whether the neighbours along the belt are adjacent, and the
  // corner a belt turns.
  void initConveyorBeltJam();
  void triggerConvey();
  // Moves the middle-layer item of every belt of the loop one belt downstream.
  void triggerStartWithConvey(ItemConveyorBeltJam* firstCBJ, std::size_t beltCount);
  bool canConvey(const std::vector<ItemConveyorBeltJam*>& belts) const;
  void checkBroken();
  ItemConveyorBeltJam* beltAt(int32_t column, int32_t row) const;

  // Scratch list of the loops broken in one update.
  std::vector<int32_t> brokenGroupIds;
};

}  // namespace MatchThree
