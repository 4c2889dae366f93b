/*
 * Builds the wall at its cell with the given size, a fixed level of 1 and
 * CheckStatusInMatchControl off.
 */
#include "MatchThree/Model/Items/ItemWall.h"

#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemWall::ItemWall(int32_t column, int32_t row, int32_t width, int32_t height)
    : ItemWithTraits(itemTraitsFamily2(ItemType_Wall), ItemType_Wall, 1), Width(width), Height(height) {
  setColumnRow(column, row);
  CheckStatusInMatchControl = false;
}

}  // namespace MatchThree
