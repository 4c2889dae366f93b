#include "MatchThree/Model/Items/ItemIceCrusher.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "MatchThree/Model/Items/ItemLinkLayout.h"
#include "MatchThree/Model/Items/ItemTraitsFamily1.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDefine.h"

namespace MatchThree {

ItemIceCrusher::ItemIceCrusher(ItemIceCrusher* root, DirectionTypeEnum directionType, int32_t level)
    : ItemWithTraits(itemTraitsFamily1(ItemType_IceCrusher), root, ItemType_IceCrusher, level),
      DirectionType(directionType),
      Direction(MatchDefine::ConvertDirectionToCoor(directionType)) {}

ItemIceCrusher* ItemIceCrusher::create(ItemArena& arena, int32_t column, int32_t row,
                                       DirectionTypeEnum directionType, int32_t level) {
  ItemLinkLayout::checkLevelValue("ItemIceCrusher", "level", level, 0, ItemLinkLayout::MaxBoardSide - 1);
  const CoordinateInt step = MatchDefine::ConvertDirectionToCoor(directionType);
  if (level > 0 && step == MatchDefine::Coordinate_Origin)
    throw std::invalid_argument("ItemIceCrusher direction " + std::to_string(directionType) +
                                " is not a direction");
  auto* root = arena.make<ItemIceCrusher>(nullptr, directionType, level);
  root->setColumnRow(column, row);
  CoordinateInt offset = MatchDefine::Coordinate_Origin;
  for (int32_t i = 1; i <= level; ++i) {
    offset = offset + step;
    auto* part = arena.make<ItemIceCrusher>(root, directionType, level);
    const CoordinateInt cell = root->getCell() + offset;
    part->setColumnRow(cell.column, cell.row);
    part->OffsetCell = offset;
    root->addLinkedObject(part);
  }
  root->RemainIceCount = level;
  root->setBrokenIdRing(level, -1);
  return root;
}

int32_t ItemIceCrusher::getCellWidth() const { return isHorizontal() ? RemainIceCount : 1; }

int32_t ItemIceCrusher::getCellHeight() const { return isVertical() ? RemainIceCount : 1; }

CoordinateInt ItemIceCrusher::GetLeftBottomCoor() {
  const CoordinateInt rootCell = getRootObject()->getCell();
  if (DirectionType == Direction_Top || DirectionType == Direction_Right) return rootCell;
  return rootCell + CoordinateInt(Direction.column * getCellWidth(), Direction.row * getCellHeight());
}

float ItemIceCrusher::itemMatchProcessTime() const {
  return isVertical() ? MatchConfig::Cof_MatchTime_ItemIceCrusherVer
                      : MatchConfig::Cof_MatchTime_ItemIceCrusherHor;
}

bool ItemIceCrusher::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  return lineMatchDecreaseLevel(decreaseLevel, matchInfo);
}

}  // namespace MatchThree
