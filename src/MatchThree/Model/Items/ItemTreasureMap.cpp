/*
 * Lists the map's cells at construction and strikes them off as they are filled, keeping the item
 * level equal to the number left.
 */
#include "MatchThree/Model/Items/ItemTreasureMap.h"

#include "MatchThree/Model/Items/ItemLinkLayout.h"
#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemTreasureMap::ItemTreasureMap(int32_t column, int32_t row, int32_t sortId, int32_t width, int32_t height)
    : ItemWithTraits(itemTraitsFamily2(ItemType_TreasureMap), ItemType_TreasureMap, 0),
      SortId(sortId),
      Width(width),
      Height(height) {
  // Both sides are checked before reserve, where a negative side cast to size_t would become a
  // huge size.
  ItemLinkLayout::checkLevelValue("ItemTreasureMap", "width", width, 1, ItemLinkLayout::MaxBoardSide);
  ItemLinkLayout::checkLevelValue("ItemTreasureMap", "height", height, 1, ItemLinkLayout::MaxBoardSide);
  setColumnRow(column, row);
  CheckStatusInMatchControl = false;
  _collectPos.reserve(static_cast<size_t>(Width) * static_cast<size_t>(Height));
  // A 2 by 2 map at (3, 5) lists (3, 5), (3, 4), (4, 5), (4, 4).
  for (int32_t i = 0; i < Width; ++i) {
    for (int32_t j = 0; j < Height; ++j) _collectPos.push_back(getCell() + CoordinateInt(i, -j));
  }
  setItemLevel(getCollectPosCount());
}

void ItemTreasureMap::completeCollectPos(int32_t index) {
  if (index < 0 || index >= getCollectPosCount()) return;
  // Later cells move down one index, so indexes taken before this call no longer fit them.
  _collectPos.erase(_collectPos.begin() + index);
  setItemLevel(getCollectPosCount());
}

}  // namespace MatchThree
