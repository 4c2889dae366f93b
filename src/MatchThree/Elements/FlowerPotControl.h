#pragma once

#include <array>

#include "MatchThree/Elements/ItemBreakControl.h"

namespace MatchThree {

// A broken flower pot ices over the 3x3 block centred on it.
class FlowerPotControl : public ItemBreakControl {
 public:
  // (column, row) offsets from the pot, rows growing upward, in the order they are tried.
  static constexpr std::array<CoordinateInt, 9> PotBreakOffsetPos{
      {{0, 0}, {1, 0}, {1, -1}, {0, -1}, {0, 1}, {1, 1}, {-1, -1}, {-1, 0}, {-1, 1}}};

  explicit FlowerPotControl(MatchDataPool* level);

  bool isBreakEnableAtColumnRow(int32_t column, int32_t row) override;

 protected:
  void onItemBreaked(ItemBase* item, const std::vector<ItemBase*>* createOrUpgradeItemList) override;
};

}  // namespace MatchThree
