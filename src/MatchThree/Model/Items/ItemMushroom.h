#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"

namespace MatchThree {

// A mushroom: each hit takes exactly one level, and it never goes below level 1.
class ItemMushroom : public ItemBase {
 public:
  explicit ItemMushroom(int32_t level);

  bool itemNeedEffectMatch(MatchTypeEnum) override { return itemLevel > 1; }
  bool itemNeedPiecesRoundMatch(PiecesType) override { return itemLevel > 1; }
  bool itemNeedEffectRoundMatch(const MatchRoundInfoDef&) override { return itemLevel > 1; }
  bool getBreakJamSpread() const override { return true; }
  bool isFishFirstMatchTarget() const override { return itemLevel > 1; }
  float itemMatchProcessTime() const override;
  float itemMatchRecoverTime() const override;
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;
};

}  // namespace MatchThree
