#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"

namespace MatchThree {

// A roof tile over the piece (Top layer): the piece cannot be swapped and stays out of chains;
// only effects on its own cell reach it.
class ItemRoofTile : public ItemBase {
 public:
  explicit ItemRoofTile(int32_t level);

  bool itemNeedEffectMatch(MatchTypeEnum) override { return true; }
  bool getBreakJamSpread() const override { return true; }
  bool isFishFirstMatchTarget() const override { return isMatchStateNone(); }
  float itemMatchProcessTime() const override;
  float itemMatchRecoverTime() const override;
};

}  // namespace MatchThree
