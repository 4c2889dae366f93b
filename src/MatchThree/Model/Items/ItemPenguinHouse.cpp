/*
 * Builds a linked square of cells in an arena and keeps one number for the whole group. Both
 * accessors go through the root, so they may be called on any cell.
 */
#include "MatchThree/Model/Items/ItemPenguinHouse.h"

#include "MatchThree/Model/Items/ItemLinkLayout.h"
#include "MatchThree/Model/Items/ItemTraitsFamily2.h"

namespace MatchThree {

ItemPenguinHouse::ItemPenguinHouse(ItemPenguinHouse* root, int32_t level, int32_t numberId)
    : ItemWithTraits(itemTraitsFamily2(ItemType_PenguinHouse), root, ItemType_PenguinHouse, level),
      numberId(numberId) {
  levelZeroIntoMatching = false;
}

ItemPenguinHouse* ItemPenguinHouse::create(ItemArena& arena, int32_t column, int32_t row, int32_t level,
                                           int32_t numberId) {
  // The lambda gives each cell the same number, but only the root's copy is read or changed later.
  ItemPenguinHouse* root = ItemLinkLayout::makeGroup<ItemPenguinHouse>(
      column, row, ItemLinkLayout::SquareFromLeftTop, {},
      [&](ItemPenguinHouse* r) { return arena.make<ItemPenguinHouse>(r, level, numberId); });
  root->setBrokenIdRing(level, -1);
  return root;
}

int32_t ItemPenguinHouse::getNumberId() const {
  // The downcast holds because create builds the group from this class alone.
  return static_cast<const ItemPenguinHouse*>(getRootObject())->numberId;
}

void ItemPenguinHouse::setNumberId(int32_t value) {
  static_cast<ItemPenguinHouse*>(getRootObject())->numberId = value;
}

}  // namespace MatchThree
