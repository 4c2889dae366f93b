#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/HitRuleHelpers.h"

namespace MatchThree {

// Popping candy in the Middle layer; no score of its own.
class ItemPoppingCandy : public ItemBase {
 public:
  explicit ItemPoppingCandy(int32_t level);

  bool itemNeedEffectMatch(MatchTypeEnum) override { return true; }
  bool itemNeedPiecesRoundMatch(PiecesType) override { return true; }
  bool itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) override {
    return HitRules::isColourSource(matchRoundInfo);
  }
  bool getBreakJamSpread() const override { return true; }
  float itemMatchProcessTime() const override;
  float itemMatchRecoverTime() const override;
};

}  // namespace MatchThree
