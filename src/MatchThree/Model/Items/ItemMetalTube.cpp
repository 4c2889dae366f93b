/*
 * Creates a straight line of cells as one root with parts and derives its size and lower-left cell
 * from RemainIceCount. The root's level and that count start equal, but a hit lowers only the
 * level, so the shape does not change with the hit itself.
 */
#include "MatchThree/Model/Items/ItemMetalTube.h"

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
  ItemMetalTube* root = ItemLinkLayout::makeLine<ItemMetalTube>(
      "ItemMetalTube", column, row, directionType, level,
      [&](ItemMetalTube* r) { return arena.make<ItemMetalTube>(r, directionType, level); });
  root->RemainIceCount = level;
  // A hit takes one level at most, so a tube of level 5 gets five slots, one for each lowering
  // hit. With -1 the ring wraps only at its end.
  root->setBrokenIdRing(level, -1);
  return root;
}

int32_t ItemMetalTube::getCellWidth() const {
  return ItemLinkLayout::lineCellWidth(DirectionType, RemainIceCount);
}

int32_t ItemMetalTube::getCellHeight() const {
  return ItemLinkLayout::lineCellHeight(DirectionType, RemainIceCount);
}

CoordinateInt ItemMetalTube::GetLeftBottomCoor() {
  return ItemLinkLayout::lineLeftBottom(getRootObject()->getCell(), DirectionType, Direction, getCellWidth(),
                                        getCellHeight());
}

// A direction that is none of the four gets the horizontal time.
float ItemMetalTube::itemMatchProcessTime() const {
  return isVertical() ? MatchConfig::Cof_MatchTime_ItemIceCrusherVer
                      : MatchConfig::Cof_MatchTime_ItemIceCrusherHor;
}

// Replaces the inherited rule, which can send the whole group into removal at level 0.
bool ItemMetalTube::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  return lineMatchDecreaseLevel(decreaseLevel, matchInfo);
}

}  // namespace MatchThree
