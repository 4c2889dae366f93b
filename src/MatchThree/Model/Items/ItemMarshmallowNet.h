#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"

namespace MatchThree {

// A marshmallow net over the piece (High layer): the piece can neither fall out nor be swapped.
class ItemMarshmallowNet : public ItemBase {
 public:
  explicit ItemMarshmallowNet(int32_t level);

  bool itemNeedEffectMatch(MatchTypeEnum) override { return true; }
  bool isFishFirstMatchTarget() const override { return isMatchStateNone(); }
  float itemMatchProcessTime() const override;
  float itemMatchRecoverTime() const override;

  bool IsGrowing = false;
};

}  // namespace MatchThree
