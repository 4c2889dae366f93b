/*
 * Builds the items that mark or cover cells; apart from the bear, they receive their cell and
 * settings at construction. The bear's constructor takes only a level, so setPositionAndRotate has
 * to run before its covered cells can be read. Its hit handling keeps the level as it is, since
 * the level is also the bear's size, and starts the matching state instead.
 */
#include "MatchThree/Model/Items/ItemCellFeatures.h"

#include <utility>

#include "MatchThree/Model/Items/ItemLinkLayout.h"
#include "MatchThree/Model/Items/ItemTraitsFamily1.h"

namespace MatchThree {

ItemBearBottomIce::ItemBearBottomIce(int32_t level)
    : ItemWithTraits(itemTraitsFamily1(ItemType_BearBottomIce), ItemType_BearBottomIce, level) {}

bool ItemBearBottomIce::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)decreaseLevel;
  (void)matchInfo;
  // A second hit is refused, so it cannot restart MatchProcessTime.
  if (beFound) return false;
  beFound = true;
  setMatchState(MatchState_Matching);
  MatchProcessTime = itemMatchProcessTime();
  return true;
}

void ItemBearBottomIce::setPositionAndRotate(int32_t column, int32_t row, bool rotate) {
  const int32_t level = ItemLevel();
  // Checking first means that a refused level leaves the old cell, rotation and covered cells
  // unchanged.
  ItemLinkLayout::checkLevelValue("ItemBearBottomIce", "level", level, 0, MaxBearLevel);
  setColumnRow(column, row);
  Rotate = rotate;
  holdPositionList.clear();
  // Level 2 covers 2 columns by 4 rows, or 4 by 2 when rotated. Unrotated from (3, 5), the list
  // runs (3, 5), (3, 4), (3, 3), (3, 2), then the same rows in column 4. Level 0 leaves the list
  // empty.
  holdColumn = level;
  holdRow = 2 * level;
  if (rotate) std::swap(holdColumn, holdRow);
  const CoordinateInt origin(column, row);
  for (int32_t i = 0; i < holdColumn; ++i)
    for (int32_t j = 0; j < holdRow; ++j) holdPositionList.push_back(origin + CoordinateInt(i, -j));
}

ItemJam::ItemJam(int32_t column, int32_t row)
    : ItemWithTraits(itemTraitsFamily1(ItemType_Jam), ItemType_Jam, 1) {
  setColumnRow(column, row);
}

ItemCurtain::ItemCurtain(int32_t column, int32_t row, int32_t width, int32_t height, PiecesType collectType,
                         int32_t collectCount)
    : ItemWithTraits(itemTraitsFamily1(ItemType_Curtain), ItemType_Curtain, 1),
      Width(width),
      Height(height),
      CollectType(collectType),
      CollectCount(collectCount) {
  ItemLinkLayout::checkLevelValue("ItemCurtain", "width", width, 1, ItemLinkLayout::MaxBoardSide);
  ItemLinkLayout::checkLevelValue("ItemCurtain", "height", height, 1, ItemLinkLayout::MaxBoardSide);
  setColumnRow(column, row);
  CheckStatusInMatchControl = false;
}

ItemFence::ItemFence(int32_t column, int32_t row, int32_t level, CoordinateInt type)
    : ItemWithTraits(itemTraitsFamily1(ItemType_Fence), ItemType_Fence, level), DirectionType(type) {
  setColumnRow(column, row);
}

ItemConveyorBeltJam::ItemConveyorBeltJam(int32_t column, int32_t row, DirectionTypeEnum direction,
                                         int32_t transColumn, int32_t transRow)
    : ItemWithTraits(itemTraitsFamily1(ItemType_ConveyorBeltJam), ItemType_ConveyorBeltJam, 1),
      Direction(direction),
      ConveyColumn(transColumn),
      ConveyRow(transRow) {
  setColumnRow(column, row);
}

}  // namespace MatchThree
