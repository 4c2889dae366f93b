#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"

namespace MatchThree {

// The ground a new mushroom grows from, in the Bottom layer; only effects reach it.
class ItemNewMushroomGround : public ItemBase {
 public:
  explicit ItemNewMushroomGround(int32_t level);

  bool itemNeedEffectMatch(MatchTypeEnum) override { return true; }
  float itemMatchProcessTime() const override;
  float itemMatchRecoverTime() const override;
};

}  // namespace MatchThree
