#pragma once

#include <array>

#include "MatchThree/Elements/ItemBreakControl.h"

namespace MatchThree {

// A broken bush ices over its own 2x2 block and the ring of cells around it.
class BushControl : public ItemBreakControl {
 public:
  // (column, row) offsets from the bush's top-left cell, rows growing upward: its own four cells first.
  static constexpr std::array<CoordinateInt, 16> BushBreakOffsetPos{{{0, 0},
                                                                     {1, 0},
                                                                     {1, -1},
                                                                     {0, -1},
                                                                     {0, 1},
                                                                     {1, 1},
                                                                     {2, 1},
                                                                     {2, 0},
                                                                     {2, -1},
                                                                     {2, -2},
                                                                     {1, -2},
                                                                     {0, -2},
                                                                     {-1, -2},
                                                                     {-1, -1},
                                                                     {-1, 0},
                                                                     {-1, 1}}};

  explicit BushControl(MatchDataPool* level);

  bool isBreakEnableAtColumnRow(int32_t column, int32_t row) override;

 protected:
  void onItemBreaked(ItemBase* item, const std::vector<ItemBase*>* createOrUpgradeItemList) override;
};

}  // namespace MatchThree
