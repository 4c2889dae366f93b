#pragma once

#include "MatchThree/Elements/FlowerPotControl.h"
#include "MatchThree/Elements/ItemBreakControl.h"

namespace MatchThree {

// A broken butter pot butters the 3x3 block centred on it.
class ButterPotControl : public ItemBreakControl {
 public:
  // The same block as a flower pot's.
  static constexpr const auto& PotBreakOffsetPos = FlowerPotControl::PotBreakOffsetPos;

  explicit ButterPotControl(MatchDataPool* level);

  bool isBreakEnableAtColumnRow(int32_t column, int32_t row) override;

 protected:
  void onItemBreaked(ItemBase* item, const std::vector<ItemBase*>* createOrUpgradeItemList) override;
};

}  // namespace MatchThree
