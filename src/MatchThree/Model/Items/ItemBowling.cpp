/*
 * A multi-cell box whose parts share one level and one door flag, both kept on the root. Side hits
 * are refused until the door is open; an accepted hit goes through the door step first and then
 * lowers the level.
 */
#include "MatchThree/Model/Items/ItemBowling.h"

#include "MatchThree/Model/Items/ItemLinkLayout.h"
#include "MatchThree/Model/Items/ItemTraitsFamily1.h"

namespace MatchThree {

ItemBowling::ItemBowling(ItemBowling* root)
    : ItemWithTraits(itemTraitsFamily1(ItemType_Bowling), root, ItemType_Bowling, BowlingNum) {}

ItemBowling* ItemBowling::create(ItemArena& arena, int32_t column, int32_t row) {
  ItemBowling* root = ItemLinkLayout::makeGroup<ItemBowling>(
      column, row, ItemLinkLayout::SquareFromLeftTop, ItemLinkLayout::SquareFromLeftTopCorners,
      [&](ItemBowling* r) { return arena.make<ItemBowling>(r); });
  // The door and every pin, one accepted hit each.
  root->setBrokenIdRing(BowlingNum + 1, -1);
  return root;
}

// Reads the root's flag, so the answer is the same from whichever part is asked.
bool ItemBowling::isDoorOpened() const { return static_cast<const ItemBowling*>(getRootObject())->doorOpen; }

void ItemBowling::setDoorOpened(bool value) { static_cast<ItemBowling*>(getRootObject())->doorOpen = value; }

bool ItemBowling::itemNeedPiecesRoundMatch(PiecesType matchType) {
  return isDoorOpened() && ItemWithTraits::itemNeedPiecesRoundMatch(matchType);
}

bool ItemBowling::itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) {
  return isDoorOpened() && ItemWithTraits::itemNeedEffectRoundMatch(matchRoundInfo);
}

bool ItemBowling::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  if (!isReality()) return forwardHitToRoot(decreaseLevel, matchInfo);
  // Tested before the match identifier, so a hit on an emptied box never reaches the repeat check.
  if (itemLevel <= 0) return false;
  if (isBrokenIDRepeatOrRecord(matchInfo.matchUUID)) return false;
  const int32_t left = strengthAfterDoor(doorOpen, decreaseLevel);
  // A negative result leaves the level untouched, yet the hit still counts as taken.
  if (left >= 0) lowerLevelOrRemove(left);
  return true;
}

}  // namespace MatchThree
