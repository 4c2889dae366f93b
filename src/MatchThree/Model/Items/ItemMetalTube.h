#pragma once

#include <cstdint>

#include "MatchThree/Model/Items/ItemArena.h"
#include "MatchThree/Model/Items/ItemKindTraits.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"

namespace MatchThree {

// A metal tube: the root with a line of cells ahead of it, the parts in order outward. A hit lowers
// the root by one level at most, once per match; its control handles the tube at level 0.
class ItemMetalTube : public ItemWithTraits<ItemMultiLink> {
 public:
  ItemMetalTube(ItemMetalTube* root, DirectionTypeEnum directionType, int32_t level);
  // level: the cells ahead of the root, which must fit in the board; with any such cell the direction
  // must be one of the four. Throws std::out_of_range or std::invalid_argument otherwise.
  static ItemMetalTube* create(ItemArena& arena, int32_t column, int32_t row, DirectionTypeEnum directionType,
                               int32_t level);

  // Along the line this object's RemainIceCount (0 on a part), across it 1.
  int32_t getCellWidth() const override;
  int32_t getCellHeight() const override;
  CoordinateInt GetLeftBottomCoor() override;
  bool isMatchStateNone() const override { return BlockBase::isMatchStateNone(); }
  bool isMatchRecoverStateNone() const override { return BlockBase::isMatchRecoverStateNone(); }
  // A tesla-coil strike reaches the root only.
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
