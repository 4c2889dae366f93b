#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"

namespace MatchThree {

// A vine over the piece (High layer): the piece can neither fall out nor be swapped.
class ItemVine : public ItemBase {
 public:
  explicit ItemVine(int32_t level);

  bool itemNeedEffectMatch(MatchTypeEnum) override { return true; }
  bool isFishFirstMatchTarget() const override { return isMatchStateNone(); }
  float itemMatchProcessTime() const override;
  float itemMatchRecoverTime() const override;

  bool DirectionLeft = true;
};

}  // namespace MatchThree
