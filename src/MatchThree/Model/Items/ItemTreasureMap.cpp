#include "MatchThree/Model/Items/ItemTreasureMap.h"

#include <stdexcept>
#include <string>

namespace MatchThree {

namespace {

int32_t checkedSide(const char* name, int32_t value) {
  if (value < 1 || value > ItemTreasureMap::MaxSide) {
    throw std::invalid_argument(std::string("ItemTreasureMap ") + name + " " + std::to_string(value) +
                                " is outside 1.." + std::to_string(ItemTreasureMap::MaxSide));
  }
  return value;
}

}  // namespace

ItemTreasureMap::ItemTreasureMap(int32_t column, int32_t row, int32_t sortId, int32_t width, int32_t height)
    : ItemBase(ItemType_TreasureMap, 0),
      SortId(sortId),
      Width(checkedSide("width", width)),
      Height(checkedSide("height", height)) {
  setElementType(Ele_TreasureMap);
  setColumnRow(column, row);
  CheckStatusInMatchControl = false;
  _collectPos.reserve(static_cast<size_t>(Width) * static_cast<size_t>(Height));
  for (int32_t i = 0; i < Width; ++i) {
    for (int32_t j = 0; j < Height; ++j) _collectPos.push_back(getCell() + CoordinateInt(i, -j));
  }
  setItemLevel(getCollectPosCount());
}

void ItemTreasureMap::completeCollectPos(int32_t index) {
  if (index < 0 || index >= getCollectPosCount()) return;
  _collectPos.erase(_collectPos.begin() + index);
  setItemLevel(getCollectPosCount());
}

}  // namespace MatchThree
