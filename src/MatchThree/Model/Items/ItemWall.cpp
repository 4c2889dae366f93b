#include "MatchThree/Model/Items/ItemWall.h"

namespace MatchThree {

ItemWall::ItemWall(int32_t column, int32_t row, int32_t width, int32_t height)
    : ItemBase(ItemType_Wall, 1), Width(width), Height(height) {
  setElementType(Ele_Wall);
  setColumnRow(column, row);
  CheckStatusInMatchControl = false;
}

}  // namespace MatchThree
