#pragma once

#include <cstdint>

#include "MatchThree/Model/ItemBase.h"

namespace MatchThree {

// An item that behaves like a piece: it falls, swaps and is carried by the refill. One class serves
// the collectables, droppable goals and breakable pots; the element is given at creation.
class ItemMovableCommon : public ItemBase {
 public:
  ItemMovableCommon(MyElement element, int32_t level);

  bool itemNeedEffectMatch(MatchTypeEnum) override { return true; }
  bool getBreakJamSpread() const override { return true; }
  float itemMatchProcessTime() const override;
  float itemMatchRecoverTime() const override;
  bool getEnableDrop() const override { return true; }
  bool getEnableSwap() const override { return true; }
  bool itemNeedPiecesRoundMatch(PiecesType matchType) override;
  bool itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) override;

  // The item kind of each movable element; ItemType_None for any other element.
  static ItemTypeEnum movableItemType(MyElement element);
};

}  // namespace MatchThree
