#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/HitRuleHelpers.h"

namespace MatchThree {

// A snow block in the Middle layer: one level per hit, side hits from chains and colour effects.
class ItemSnowCake : public ItemBase {
 public:
  explicit ItemSnowCake(int32_t level);

  bool itemNeedEffectMatch(MatchTypeEnum) override { return true; }
  bool itemNeedPiecesRoundMatch(PiecesType) override { return true; }
  bool itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) override {
    return HitRules::isColourSource(matchRoundInfo);
  }
  bool getBreakJamSpread() const override { return true; }
  bool isFishFirstMatchTarget() const override { return isMatchStateNone(); }
  float itemMatchProcessTime() const override;
  float itemMatchRecoverTime() const override;
};

}  // namespace MatchThree
