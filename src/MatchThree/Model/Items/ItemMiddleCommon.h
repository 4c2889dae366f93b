#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/HitRuleHelpers.h"

namespace MatchThree {

// A Middle blocker whose element is given at creation (the gummy bear uses it).
class ItemMiddleCommon : public ItemBase {
 public:
  ItemMiddleCommon(MyElement element, int32_t level);

  bool itemNeedEffectMatch(MatchTypeEnum) override { return true; }
  bool itemNeedPiecesRoundMatch(PiecesType) override { return true; }
  bool itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) override {
    return HitRules::isColourSource(matchRoundInfo);
  }
  bool getBreakJamSpread() const override { return true; }
  bool isFishFirstMatchTarget() const override { return isMatchStateNone(); }
  float itemMatchProcessTime() const override;
  float itemMatchRecoverTime() const override;

 private:
  static ItemTypeEnum commonItemType(MyElement element);
  static float processTimeOf(MyElement element);
};

}  // namespace MatchThree
