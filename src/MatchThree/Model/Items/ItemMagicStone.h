#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"

namespace MatchThree {

// A magic stone: each hit takes one level; a hit at its last level raises NeedShowMagic, after which
// the match engine starts its blast. It keeps its recover in every match model.
class ItemMagicStone : public ItemBase {
 public:
  ItemMagicStone(int32_t level, DirectionTypeEnum direction);

  bool itemNeedEffectMatch(MatchTypeEnum) override { return true; }
  bool itemNeedPiecesRoundMatch(PiecesType) override { return true; }
  bool getBreakJamSpread() const override { return true; }
  float itemMatchProcessTime() const override;
  float itemMatchRecoverTime() const override;
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;

  DirectionTypeEnum Direction = Direction_None;
  bool NeedShowMagic = false;
};

}  // namespace MatchThree
