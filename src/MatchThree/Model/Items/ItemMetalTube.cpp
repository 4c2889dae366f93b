#include "MatchThree/Model/Items/ItemMetalTube.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "MatchThree/Model/Items/ItemLinkLayout.h"
#include "MatchThree/Model/Items/ItemTraitsFamily2.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDefine.h"

namespace MatchThree {

ItemMetalTube::ItemMetalTube(ItemMetalTube* root, DirectionTypeEnum directionType, int32_t level)
    : ItemWithTraits(itemTraitsFamily2(ItemType_MetalTube), root, ItemType_MetalTube, level),
      DirectionType(directionType),
      Direction(MatchDefine::ConvertDirectionToCoor(directionType)) {}

ItemMetalTube* ItemMetalTube::create(ItemArena& arena, int32_t column, int32_t row,
                                     DirectionTypeEnum directionType, int32_t level) {
  ItemLinkLayout::checkLevelValue("ItemMetalTube", "level", level, 0, ItemLinkLayout::MaxBoardSide - 1);
  const CoordinateInt step = MatchDefine::ConvertDirectionToCoor(directionType);
  if (level > 0 && step == MatchDefine::Coordinate_Origin) {
    throw std::invalid_argument("ItemMetalTube direction " + std::to_string(directionType) +
                                " is not a direction");
  }
  std::vector<CoordinateInt> offsets;  // the root, then i steps outward
  for (int32_t i = 0; i <= level; ++i) offsets.emplace_back(step.column * i, step.row * i);
  ItemMetalTube* root = ItemLinkLayout::makeGroup<ItemMetalTube>(
      column, row, offsets, {},
      [&](ItemMetalTube* r) { return arena.make<ItemMetalTube>(r, directionType, level); });
  root->RemainIceCount = level;
  root->setBrokenIdRing(level, -1);
  return root;
}

int32_t ItemMetalTube::getCellWidth() const { return isHorizontal() ? RemainIceCount : 1; }

int32_t ItemMetalTube::getCellHeight() const { return isVertical() ? RemainIceCount : 1; }

CoordinateInt ItemMetalTube::GetLeftBottomCoor() {
  const CoordinateInt rootCell = getRootObject()->getCell();
  if (DirectionType == Direction_Top || DirectionType == Direction_Right) return rootCell;
  return rootCell + CoordinateInt(Direction.column * getCellWidth(), Direction.row * getCellHeight());
}

float ItemMetalTube::itemMatchProcessTime() const {
  return isVertical() ? MatchConfig::Cof_MatchTime_ItemIceCrusherVer
                      : MatchConfig::Cof_MatchTime_ItemIceCrusherHor;
}

bool ItemMetalTube::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  return lineMatchDecreaseLevel(decreaseLevel, matchInfo);
}

}  // namespace MatchThree
