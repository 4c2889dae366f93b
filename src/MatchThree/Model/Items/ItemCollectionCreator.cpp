/*
 * Builds the 2x2 ingredient generator and handles its hits. All four cells are objects of their
 * own, but the ingredient counts and the level that hits lower are kept on the root. Count getters
 * and setters go through rootOf, and a hit on a part is forwarded, so it makes no difference which
 * cell is asked or struck.
 */
#include "MatchThree/Model/Items/ItemCollectionCreator.h"

#include "MatchThree/Model/Items/ItemLinkLayout.h"
#include "MatchThree/Model/Items/ItemTraitsFamily1.h"

namespace MatchThree {

namespace {

ItemCollectionCreator* rootOf(const ItemCollectionCreator* item) {
  // Dropping const lets one helper serve both the getters and the setters.
  return static_cast<ItemCollectionCreator*>(const_cast<ItemCollectionCreator*>(item)->getRootObject());
}

}  // namespace

ItemCollectionCreator::ItemCollectionCreator(ItemCollectionCreator* root)
    : ItemWithTraits(itemTraitsFamily1(ItemType_CollectionCreator), root, ItemType_CollectionCreator,
                     CC_Max_Level) {}

ItemCollectionCreator* ItemCollectionCreator::create(ItemArena& arena, int32_t column, int32_t row,
                                                     int32_t level) {
  ItemCollectionCreator* root = ItemLinkLayout::makeGroup<ItemCollectionCreator>(
      column, row, ItemLinkLayout::SquareFromLeftTop, {},
      [&](ItemCollectionCreator* r) { return arena.make<ItemCollectionCreator>(r); });
  // Only the root's counts are set; the parts keep 0, which is why their own fields must not be
  // read directly.
  root->totalCollectionCreateNum = level;
  root->remainCollectionCreateNum = level;
  // Three hits per ingredient; a level that would overflow the product gets the longest ring.
  const int64_t entries = static_cast<int64_t>(level) * CC_Max_Level;
  // With 5 ingredients the ring gets 5 * 4 = 20 entries. The product is 64-bit, so it can be
  // compared with the limit before it is narrowed.
  root->setBrokenIdRing(entries > ItemMultiLink::MaxBrokenIdEntries ? ItemMultiLink::MaxBrokenIdEntries
                                                                    : static_cast<int32_t>(entries),
                        -1);
  return root;
}

int32_t ItemCollectionCreator::getTotalCollectionCreateNum() const {
  return rootOf(this)->totalCollectionCreateNum;
}

int32_t ItemCollectionCreator::getRemainCollectionCreateNum() const {
  return rootOf(this)->remainCollectionCreateNum;
}

void ItemCollectionCreator::setTotalCollectionCreateNum(int32_t num) {
  rootOf(this)->totalCollectionCreateNum = num;
}

void ItemCollectionCreator::setRemainCollectionCreateNum(int32_t num) {
  rootOf(this)->remainCollectionCreateNum = num;
}

bool ItemCollectionCreator::itemNeedEffectMatch(MatchTypeEnum matchType) {
  (void)matchType;
  return getRemainCollectionCreateNum() > 0;
}

bool ItemCollectionCreator::itemNeedPiecesRoundMatch(PiecesType matchType) {
  (void)matchType;
  return getRemainCollectionCreateNum() > 0;
}

bool ItemCollectionCreator::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  if (!isReality()) return forwardHitToRoot(decreaseLevel, matchInfo);
  // Level 1 means that the hits for this ingredient are used up. It is tested before the ID, so a
  // hit refused for its level is not recorded.
  if (itemLevel < 2 || isBrokenIDRepeatOrRecord(matchInfo.matchUUID)) return false;
  itemLevel = levelAfterHit(itemLevel, decreaseLevel);
  // A strong hit stops at 1 and does not carry over to the next ingredient.
  if (itemLevel <= 0) itemLevel = 1;
  itemIntoMatchRecover();
  return true;
}

}  // namespace MatchThree
