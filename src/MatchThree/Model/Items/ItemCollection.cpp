/*
 * Constructs the collection items from the traits of their type and keeps the cat's hiding state.
 * intoHide sets the flag and the countdown together, and cancleHide resets both. The flag alone
 * decides whether the cat is hidden: a countdown that runs out does not clear it, so cancleHide
 * has to be called.
 */
#include "MatchThree/Model/Items/ItemCollection.h"

#include "MatchThree/Model/Items/ItemTraitsFamily1.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

ItemCollection::ItemCollection(ItemTypeEnum itemType, int32_t level)
    : ItemWithTraits(itemTraitsFamily1(itemType), itemType, level) {}

ItemCollectionHole::ItemCollectionHole(int32_t column, int32_t row)
    : ItemWithTraits(itemTraitsFamily1(ItemType_CollectionHole), ItemType_CollectionHole, 0) {
  setColumnRow(column, row);
}

ItemBearInHoney::ItemBearInHoney(int32_t level)
    : ItemWithTraits(itemTraitsFamily1(ItemType_BearInHoney), ItemType_BearInHoney, level) {}

ItemCat::ItemCat() : ItemWithTraits(itemTraitsFamily1(ItemType_Cat), ItemType_Cat, 1) {}

void ItemCat::intoHide() {
  if (isHide) return;
  isHide = true;
  hideRemainTime = MatchConfig::Cof_Time_CatHide;
}

void ItemCat::cancleHide() {
  if (!isHide) return;
  isHide = false;
  hideRemainTime = 0.0f;
}

}  // namespace MatchThree
