/*
 * Builds the 2x2 cupboard and lets hits open its door or take its plates. The door state and the
 * plate level are used on the root: parts forward their hits to it, and isDoorOpened and
 * setDoorOpen look it up from whichever cell is asked.
 */
#include "MatchThree/Model/Items/ItemCupBoard.h"

#include "MatchThree/Model/Items/ItemLinkLayout.h"
#include "MatchThree/Model/Items/ItemTraitsFamily1.h"

namespace MatchThree {

ItemCupBoard::ItemCupBoard(ItemCupBoard* root)
    : ItemWithTraits(itemTraitsFamily1(ItemType_CupBoard), root, ItemType_CupBoard, PlateNum) {}

ItemCupBoard* ItemCupBoard::create(ItemArena& arena, int32_t column, int32_t row) {
  ItemCupBoard* root =
      ItemLinkLayout::makeGroup<ItemCupBoard>(column, row, ItemLinkLayout::SquareFromLeftTop, {},
                                              [&](ItemCupBoard* r) { return arena.make<ItemCupBoard>(r); });
  root->setBrokenIdRing(1, -1);  // the opening hit only
  return root;
}

bool ItemCupBoard::isDoorOpened() const {
  return static_cast<const ItemCupBoard*>(getRootObject())->doorOpen;
}

void ItemCupBoard::setDoorOpen(bool value) { static_cast<ItemCupBoard*>(getRootObject())->doorOpen = value; }

bool ItemCupBoard::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  if (!isReality()) return forwardHitToRoot(decreaseLevel, matchInfo);
  if (itemLevel <= 0) return false;
  // The ID is compared on every hit but recorded only while the door is closed. The match that
  // opened the door therefore stays refused on its other cells, while a later match can take a
  // plate through each cell it reaches.
  if (checkBrokenIDRepeat(matchInfo.matchUUID)) return false;
  if (!doorOpen) recordBrokenID(matchInfo.matchUUID);
  const int32_t left = strengthAfterDoor(doorOpen, decreaseLevel);
  if (left >= 0) lowerLevelOrRemove(left);
  return true;
}

void ItemCupBoard::realityIntoMatch() {
  if (!isReality()) return;
  // The time is read once, so the root and its parts all get the same value.
  const float processTime = itemMatchProcessTime();
  setMatchState(MatchState_Matching);
  MatchProcessTime = processTime;
  for (std::size_t i = 0; i < linkedList.size(); ++i) {
    linkedList[i]->setMatchState(MatchState_Matching);
    linkedList[i]->MatchProcessTime = processTime;
  }
}

}  // namespace MatchThree
