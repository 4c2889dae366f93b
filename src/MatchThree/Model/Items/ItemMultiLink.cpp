/*
 * Makes several cell objects act as one item. Questions about the whole item climb RealityObject
 * to the root and use the root's fields, so a part and its root give the same answer. A hit on a
 * part climbs the same way; the root then checks its level, next the match ring, and only after
 * both lowers the level and starts a removal or recover.
 */
#include "MatchThree/Model/Items/ItemMultiLink.h"

#include <algorithm>

namespace MatchThree {

ItemMultiLink::ItemMultiLink() : ItemBase(ItemType_None, 1) { IsMultiLinkItem = true; }

ItemMultiLink::ItemMultiLink(ItemMultiLink* realityObject, ItemTypeEnum itemType, int32_t level)
    : ItemBase(itemType, level), RealityObject(realityObject) {
  IsMultiLinkItem = true;
}

// Never returns null. In a cycle the walk stops after MaxRootHops steps on a node that still has a
// root, which is why the hit methods test isReality on the result.
ItemMultiLink* ItemMultiLink::findTop() {
  ItemMultiLink* node = this;
  for (int32_t hop = 0; hop < MaxRootHops && node->RealityObject != nullptr; ++hop)
    node = node->RealityObject;
  return node;
}

const ItemMultiLink* ItemMultiLink::findTop() const { return const_cast<ItemMultiLink*>(this)->findTop(); }

uint64_t ItemMultiLink::ObjUUID() const { return findTop()->objUUID; }

int32_t ItemMultiLink::ItemLevel() const { return findTop()->itemLevel; }

void ItemMultiLink::setItemLevel(int32_t value) { findTop()->itemLevel = value; }

DropState ItemMultiLink::DropState() const { return findTop()->dropState; }

void ItemMultiLink::setDropState(::MatchThree::DropState value) { findTop()->dropState = value; }

bool ItemMultiLink::isDropStateNone() const { return findTop()->dropState == DropState_None; }

// The qualified call reads the root's own state; a virtual call could land in this override again
// on the root and recurse without end.
bool ItemMultiLink::isMatchStateNone() const { return findTop()->BlockBase::isMatchStateNone(); }

bool ItemMultiLink::isMatchRecoverStateNone() const {
  return findTop()->BlockBase::isMatchRecoverStateNone();
}

void ItemMultiLink::increaseDropLock() { ++findTop()->dropLockedTimes; }

void ItemMultiLink::decreaseDropLock() { --findTop()->dropLockedTimes; }

bool ItemMultiLink::isMoveLocked() const { return findTop()->dropLockedTimes > 0; }

void ItemMultiLink::increaseBeMatchLock() { ++findTop()->beMatchLockedTimes; }

void ItemMultiLink::decreaseBeMatchLock() { --findTop()->beMatchLockedTimes; }

bool ItemMultiLink::isBeMatchLocked() const { return findTop()->beMatchLockedTimes > 0; }

ItemJourneyInfo* ItemMultiLink::getJourneyInfo() { return findTop()->ItemBase::getJourneyInfo(); }

ItemJourneyInfo* ItemMultiLink::updateNewJourneyInfo(CoordinateInt stationCell,
                                                     CoordinateInt destinationCell) {
  return findTop()->ItemBase::updateNewJourneyInfo(stationCell, destinationCell);
}

// Level 3 hit by 5 gives -2, returned as 0; a negative strength raises the level, up to INT32_MAX.
int32_t ItemMultiLink::levelAfterHit(int32_t level, int32_t decreaseLevel) {
  const int64_t remaining = static_cast<int64_t>(level) - static_cast<int64_t>(decreaseLevel);
  return static_cast<int32_t>(std::clamp<int64_t>(remaining, 0, INT32_MAX));
}

bool ItemMultiLink::forwardHitToRoot(int32_t decreaseLevel, const MatchInfoDef& matchInfo) {
  ItemMultiLink* root = findTop();
  // In a cycle the walk may end on this object or on another part; the two tests stop a hit that
  // would otherwise be passed round for ever.
  if (root == this || !root->isReality()) return false;
  return root->itemMatchDecreaseLevel(decreaseLevel, matchInfo);
}

bool ItemMultiLink::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  if (!isReality()) return forwardHitToRoot(decreaseLevel, matchInfo);
  return rootMatchDecreaseLevel(decreaseLevel, matchInfo);
}

bool ItemMultiLink::rootMatchDecreaseLevel(int32_t decreaseLevel, const MatchInfoDef& matchInfo) {
  const int32_t level = itemLevel;
  if (level <= 0) return false;
  // Consulted only after the level test, so a hit on a used-up item spends no ring entry.
  if (isBrokenIDRepeatOrRecord(matchInfo.matchUUID)) return false;
  itemLevel = levelAfterHit(level, decreaseLevel);
  // With levelZeroIntoMatching off, the level reaches 0 but no removal starts here. A hit of
  // strength 0 leaves the level as it was and is still accepted, without a recover.
  if (itemLevel <= 0) {
    if (levelZeroIntoMatching) allIntoMatching();
  } else if (itemLevel < level) {
    itemIntoMatchRecover();
  }
  return true;
}

// Tests neither the ring nor the current level and reports nothing, so the caller must have
// accepted the hit already.
void ItemMultiLink::lowerLevelOrRemove(int32_t decreaseLevel) {
  itemLevel = levelAfterHit(itemLevel, decreaseLevel);
  if (itemLevel <= 0) {
    allIntoMatching();
  } else {
    itemIntoMatchRecover();
  }
}

bool ItemMultiLink::lineMatchDecreaseLevel(int32_t decreaseLevel, const MatchInfoDef& matchInfo) {
  ItemMultiLink* root = findTop();
  // A miswired root chain ends on no true root: the hit is refused, as for the other multi-cell kinds.
  if (!root->isReality()) return false;
  // The level is tested first, so a hit on a used-up line records no identifier. Strength 4 on
  // level 3 then leaves 2.
  if (root->itemLevel <= 0 || root->isBrokenIDRepeatOrRecord(matchInfo.matchUUID)) return false;
  // The control uses the line's cells up and removes the item; no removal or recover here.
  root->itemLevel = levelAfterHit(root->itemLevel, std::min(decreaseLevel, 1));
  return true;
}

// With the door closed, strength 3 returns 2 and strength 1 returns -1, not 0, so the caller can
// tell that nothing is left for the level. An open door passes the strength on unchanged.
int32_t ItemMultiLink::strengthAfterDoor(bool& doorOpen, int32_t decreaseLevel) {
  if (doorOpen) return decreaseLevel;
  doorOpen = true;
  return decreaseLevel <= 1 ? -1 : decreaseLevel - 1;
}

// Only the pointers are dropped; the objects they point to are not deleted here.
void ItemMultiLink::onDelete() {
  linkedList.clear();
  allObjectList.clear();
}

ItemMultiLink* ItemMultiLink::findRealityItem() { return findTop(); }

bool ItemMultiLink::isLinkItemMatchEnableSameTime() { return itemMatchRecoverTime() < 0.001f; }

CoordinateInt ItemMultiLink::GetLeftBottomCoor() {
  // Height 2 gives an offset of -1, so a root at (4, 5) yields (4, 4).
  return findTop()->getCell() + CoordinateInt(0, 1 - getCellHeight());
}

// Call it on the root: it fills this object's own lists, while getLinkedObject and getAllObject
// read the root's. The root enters allObjectList with the first part, so that list stays empty
// until then. Adding a part twice lists it twice.
void ItemMultiLink::addLinkedObject(ItemMultiLink* obj) {
  if (obj == nullptr || obj == this) return;
  linkedList.push_back(obj);
  if (allObjectList.empty()) allObjectList.push_back(this);
  allObjectList.push_back(obj);
}

void ItemMultiLink::removeLinkedObject(ItemMultiLink* obj) {
  std::erase(linkedList, obj);
  std::erase(allObjectList, obj);
}

// The time is read once, before the loop, so the whole group gets one value. Nothing changes while
// the root's allObjectList is empty.
void ItemMultiLink::allIntoMatching() {
  const float processTime = itemMatchProcessTime();
  // By index: a state write may not change the list, but nothing here relies on that.
  std::vector<ItemMultiLink*>& all = findTop()->allObjectList;
  for (std::size_t i = 0; i < all.size(); ++i) {
    all[i]->setMatchState(MatchState_Matching);
    all[i]->MatchProcessTime = processTime;
  }
}

void ItemMultiLink::setAllMatchProcessTime(float time) {
  std::vector<ItemMultiLink*>& all = findTop()->allObjectList;
  for (std::size_t i = 0; i < all.size(); ++i) all[i]->MatchProcessTime = time;
}

// The first call with an identifier stores it and returns false; a repeat returns true while the
// entry is still in the ring. Without a ring the answer is always false, so repeated hits all
// count.
bool ItemMultiLink::isBrokenIDRepeatOrRecord(uint64_t matchID) {
  if (matchID == 0) return false;
  if (checkBrokenIDRepeat(matchID)) return true;
  recordBrokenID(matchID);
  return false;
}

bool ItemMultiLink::checkBrokenIDRepeat(uint64_t matchID) const {
  if (matchID == 0 || recordBrokenIDList.empty() || brokenIdIndex < 0) return false;
  // Every entry counts, also those written before the ring last wrapped; unwritten entries hold 0.
  return std::find(recordBrokenIDList.begin(), recordBrokenIDList.end(), matchID) != recordBrokenIDList.end();
}

// The index moves before the write and starts at -1, so the first entry lands in slot 0. With
// three slots and no wrapAt, identifiers 7, 8, 9 and 10 leave 10, 8, 9. A wrapAt of 2 would use
// slots 0 and 1 only.
void ItemMultiLink::recordBrokenID(uint64_t matchID) {
  if (matchID == 0 || recordBrokenIDList.empty()) return;
  const int32_t size = static_cast<int32_t>(recordBrokenIDList.size());
  int32_t next = brokenIdIndex + 1;
  if ((maxBrokenId > 0 && next >= maxBrokenId) || next >= size) next = 0;
  brokenIdIndex = next;
  recordBrokenIDList[static_cast<std::size_t>(next)] = matchID;
}

// Discards whatever was recorded before; an index of -1 tells checkBrokenIDRepeat that nothing has
// been written yet.
void ItemMultiLink::setBrokenIdRing(int32_t entries, int32_t wrapAt) {
  const int32_t size = std::clamp(entries, 0, MaxBrokenIdEntries);
  recordBrokenIDList.assign(static_cast<std::size_t>(size), 0);
  brokenIdIndex = -1;
  maxBrokenId = wrapAt;
}

// The default base makes this object its own root, with no match ring.
ItemTwoLink::ItemTwoLink(CoordinateInt linkedPosA, CoordinateInt linkedPosB)
    : ItemMultiLink(), LinkedPosA(linkedPosA), LinkedPosB(linkedPosB) {}

}  // namespace MatchThree
