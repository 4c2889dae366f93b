#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/HitRuleHelpers.h"

namespace MatchThree {

// A packed jam jar on a conveyor belt. It stays in its cell at level 0, where it takes no more hits.
class ItemPackedJamJar : public ItemBase {
 public:
  explicit ItemPackedJamJar(int32_t level);

  bool itemNeedEffectMatch(MatchTypeEnum) override { return itemLevel > 0; }
  bool itemNeedPiecesRoundMatch(PiecesType) override { return itemLevel > 0; }
  bool itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) override {
    return itemLevel > 0 && HitRules::isColourSource(matchRoundInfo);
  }
  bool getBreakJamSpread() const override { return true; }
  bool isFishFirstMatchTarget() const override { return isMatchStateNone() && itemLevel > 0; }
  float itemMatchProcessTime() const override;
  float itemMatchRecoverTime() const override;
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;

  int32_t GroupID = 0;  // set by the conveyor-belt logic
};

}  // namespace MatchThree
