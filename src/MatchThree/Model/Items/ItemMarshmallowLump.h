#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"

namespace MatchThree {

// A marshmallow lump under the piece (Bottom layer); one hit removes it at once.
class ItemMarshmallowLump : public ItemBase {
 public:
  explicit ItemMarshmallowLump(int32_t level);

  bool itemNeedEffectMatch(MatchTypeEnum) override { return true; }
  bool isFishFirstMatchTarget() const override { return isMatchStateNone(); }
  float itemMatchProcessTime() const override;
  float itemMatchRecoverTime() const override;

  bool IsGrowing = false;
};

}  // namespace MatchThree
