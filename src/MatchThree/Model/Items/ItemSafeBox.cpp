/*
 * Builds a linked square of cells in an arena, with the root alone carrying the requested level.
 */
#include "MatchThree/Model/Items/ItemSafeBox.h"

#include "MatchThree/Model/Items/ItemLinkLayout.h"
#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemSafeBox::ItemSafeBox(ItemSafeBox* root, int32_t level)
    : ItemWithTraits(itemTraitsFamily2(ItemType_SafeBox), root, ItemType_SafeBox, level) {}

ItemSafeBox* ItemSafeBox::create(ItemArena& arena, int32_t column, int32_t row, int32_t level) {
  // The root is made with a null argument and takes the level; later cells receive the root and
  // take 1.
  ItemSafeBox* root = ItemLinkLayout::makeGroup<ItemSafeBox>(
      column, row, ItemLinkLayout::SquareFromLeftTop, ItemLinkLayout::SquareFromLeftTopCorners,
      [&](ItemSafeBox* r) { return arena.make<ItemSafeBox>(r, r ? 1 : level); });
  root->setBrokenIdRing(level, -1);
  return root;
}

}  // namespace MatchThree
