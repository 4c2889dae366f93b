#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/HitRuleHelpers.h"

namespace MatchThree {

// A mail box: while its level is above 0 a hit only plays its recover; its control empties it.
class ItemMailBox : public ItemBase {
 public:
  explicit ItemMailBox(int32_t level);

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
};

}  // namespace MatchThree
