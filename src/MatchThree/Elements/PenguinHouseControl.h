#pragma once

#include <cstddef>
#include <cstdint>

#include "MatchThree/Elements/ItemSpreadControl.h"

namespace MatchThree {

// Penguin houses: a house broken down to level 0 sends three collectables onto the cells the level keeps
// for its number, once three of them are free, and then matches out.
class PenguinHouseControl : public ItemSpreadControl {
 public:
  explicit PenguinHouseControl(MatchDataPool* level) : ItemSpreadControl(level) {}

  void reserveForLevel(std::size_t cells) override;

 protected:
  void checkSpread() override;
  using ItemSpreadControl::findSpreadEnablePos;
  // The cells kept for the house's number that can take a collectable now, in the level's order, each
  // once.
  void findSpreadEnablePos(int32_t penguinHouseNumberId);
};

}  // namespace MatchThree
