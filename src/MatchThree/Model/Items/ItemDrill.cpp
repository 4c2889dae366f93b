/*
 * Builds a drill from two cells and works out the rectangle they cover. create gives both cells
 * the same direction and collection settings, so the size can be read from either one. The lower
 * left corner is measured from the root's cell, whichever cell is asked.
 */
#include "MatchThree/Model/Items/ItemDrill.h"

#include <array>
#include <stdexcept>
#include <string>

#include "MatchThree/Model/Items/ItemLinkLayout.h"
#include "MatchThree/Model/Items/ItemTraitsFamily1.h"
#include "MatchThree/Model/MatchDefine.h"

namespace MatchThree {

ItemDrill::ItemDrill(ItemDrill* root, DirectionTypeEnum directionType, PiecesType collectType,
                     int32_t collectCount, int32_t collectSort)
    : ItemWithTraits(itemTraitsFamily1(ItemType_Drill), root, ItemType_Drill, 1),
      DirectionType(directionType),
      Direction(MatchDefine::ConvertDirectionToCoor(directionType)),
      CollectType(collectType),
      CollectCount(collectCount),
      CollectSort(collectSort) {}

ItemDrill* ItemDrill::create(ItemArena& arena, int32_t column, int32_t row, DirectionTypeEnum directionType,
                             PiecesType collectType, int32_t collectCount, int32_t collectSort) {
  // The direction is checked before the arena makes a cell, so a refused one leaves no half-built
  // drill behind.
  const CoordinateInt step = MatchDefine::ConvertDirectionToCoor(directionType);
  // Without a direction both cells would be one cell.
  if (step == MatchDefine::Coordinate_Origin)
    throw std::invalid_argument("ItemDrill direction " + std::to_string(directionType) +
                                " is not a direction");
  const std::array<CoordinateInt, 2> offsets{MatchDefine::Coordinate_Origin, step};
  return ItemLinkLayout::makeGroup<ItemDrill>(column, row, offsets, {}, [&](ItemDrill* r) {
    return arena.make<ItemDrill>(r, directionType, collectType, collectCount, collectSort);
  });
}

int32_t ItemDrill::getCellWidth() const {
  return DirectionType == Direction_Left || DirectionType == Direction_Right ? 2 : 1;
}

int32_t ItemDrill::getCellHeight() const {
  return DirectionType == Direction_Top || DirectionType == Direction_Down ? 2 : 1;
}

CoordinateInt ItemDrill::GetLeftBottomCoor() {
  const CoordinateInt rootCell = getRootObject()->getCell();
  // The root is the lower left cell when the drill points up or right; otherwise the front cell
  // is. A drill pointing left from (4, 6) also covers (3, 6), so it is 2 wide, 1 high, and its
  // corner is (3, 6).
  if (DirectionType == Direction_Top || DirectionType == Direction_Right) return rootCell;
  return rootCell + Direction;
}

}  // namespace MatchThree
