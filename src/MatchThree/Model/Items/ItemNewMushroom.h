#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/HitRuleHelpers.h"

namespace MatchThree {

// A mushroom that grows from its ground; worn down like a blocker.
class ItemNewMushroom : public ItemBase {
 public:
  explicit ItemNewMushroom(int32_t level);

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
