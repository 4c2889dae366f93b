#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"

namespace MatchThree {

// White chocolate: side hits from any effect next to it; its control makes it grow.
class ItemWhiteChoc : public ItemBase {
 public:
  explicit ItemWhiteChoc(int32_t level);

  bool itemNeedEffectMatch(MatchTypeEnum) override { return true; }
  bool itemNeedPiecesRoundMatch(PiecesType) override { return true; }
  bool itemNeedEffectRoundMatch(const MatchRoundInfoDef&) override { return true; }
  bool getBreakJamSpread() const override { return true; }
  bool isFishFirstMatchTarget() const override { return isMatchStateNone(); }
  float itemMatchProcessTime() const override;
  float itemMatchRecoverTime() const override;

  bool IsGrowing = false;  // set by its control while it grows
};

}  // namespace MatchThree
