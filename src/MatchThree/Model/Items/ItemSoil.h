#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/HitRuleHelpers.h"

namespace MatchThree {

// Soil; soils with the same group number are handled together by their control.
class ItemSoil : public ItemBase {
 public:
  ItemSoil(int32_t level, int32_t groupId);

  bool itemNeedEffectMatch(MatchTypeEnum) override { return true; }
  bool itemNeedPiecesRoundMatch(PiecesType) override { return true; }
  bool itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) override {
    return HitRules::isColourSource(matchRoundInfo);
  }
  bool getBreakJamSpread() const override { return true; }
  float itemMatchProcessTime() const override;
  float itemMatchRecoverTime() const override;

  int32_t GroupID = 0;
};

}  // namespace MatchThree
