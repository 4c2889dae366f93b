/*
 * Builds a crusher with its line of ice and derives the line's size, lower-left cell and hit time
 * from the direction. The size methods read RemainIceCount of the object they are called on, and
 * create fills it on the root only, so the extent of the whole line has to be asked of the root.
 */
#include "MatchThree/Model/Items/ItemIceCrusher.h"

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
  // Level 3 gives four objects, the root and three ice cells. A bad level or direction throws
  // before the first object is made.
  auto* root = ItemLinkLayout::makeLine<ItemIceCrusher>(
      "ItemIceCrusher", column, row, directionType, level,
      [&](ItemIceCrusher* r) { return arena.make<ItemIceCrusher>(r, directionType, level); });
  root->RemainIceCount = level;
  root->setBrokenIdRing(level, -1);
  return root;
}

int32_t ItemIceCrusher::getCellWidth() const {
  return ItemLinkLayout::lineCellWidth(DirectionType, RemainIceCount);
}

int32_t ItemIceCrusher::getCellHeight() const {
  return ItemLinkLayout::lineCellHeight(DirectionType, RemainIceCount);
}

// On a root at (5, 2) pointing left with three ice cells left, width 3 and height 1 give (2, 2),
// the outermost ice cell.
CoordinateInt ItemIceCrusher::GetLeftBottomCoor() {
  return ItemLinkLayout::lineLeftBottom(getRootObject()->getCell(), DirectionType, Direction, getCellWidth(),
                                        getCellHeight());
}

float ItemIceCrusher::itemMatchProcessTime() const {
  return isVertical() ? MatchConfig::Cof_MatchTime_ItemIceCrusherVer
                      : MatchConfig::Cof_MatchTime_ItemIceCrusherHor;
}

bool ItemIceCrusher::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  return lineMatchDecreaseLevel(decreaseLevel, matchInfo);
}

}  // namespace MatchThree
