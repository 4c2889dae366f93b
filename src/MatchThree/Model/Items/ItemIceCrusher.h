#pragma once

#include <cstdint>

#include "MatchThree/Model/Items/ItemArena.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"

namespace MatchThree {

// An ice crusher (the root) with its line of ice cells ahead of it, the parts in order outward. A hit
// lowers the root by one level at most, once per match; the control crushes the ice cells.
class ItemIceCrusher : public ItemWithTraits<ItemMultiLink> {
 public:
  ItemIceCrusher(ItemIceCrusher* root, DirectionTypeEnum directionType, int32_t level);
  // level: the ice cells, which must fit in the board; the direction must be one of the four.
  // Throws std::out_of_range or std::invalid_argument otherwise.
  static ItemIceCrusher* create(ItemArena& arena, int32_t column, int32_t row,
                                DirectionTypeEnum directionType, int32_t level);

  // Along the line this object's RemainIceCount (0 on a part), across it 1.
  int32_t getCellWidth() const override;
  int32_t getCellHeight() const override;
  CoordinateInt GetLeftBottomCoor() override;
  bool isMatchStateNone() const override { return BlockBase::isMatchStateNone(); }
  bool isMatchRecoverStateNone() const override { return BlockBase::isMatchRecoverStateNone(); }
  // A tesla-coil strike reaches the crusher itself, not its ice.
  bool itemNeedEffectMatch(MatchTypeEnum matchType) override {
    return matchType != MatchType_TeslaCoil || isReality();
  }
  float itemMatchProcessTime() const override;
  bool itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) override;

  DirectionTypeEnum DirectionType;
  CoordinateInt Direction;
  int32_t RemainIceCount = 0;  // root only
  bool IsCrushWork = false;
  float CrushWorkDuration = 0.0f;

 private:
  bool isHorizontal() const { return DirectionType == Direction_Left || DirectionType == Direction_Right; }
  bool isVertical() const { return DirectionType == Direction_Top || DirectionType == Direction_Down; }
};

}  // namespace MatchThree
