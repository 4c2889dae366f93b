/*
 * Implements the state shared by items: start values, the base hit rule, recovery and the journey
 * record. A hit lowers the level, then either starts the removal or hands over to the recover
 * step. Construction and recycling both run initItemBase, so a reused item starts from the same
 * field values as a new one.
 */
#include "MatchThree/Model/ItemBase.h"

#include <algorithm>

namespace MatchThree {

ItemBase::ItemBase() { initItemBase(); }

ItemBase::ItemBase(ItemTypeEnum itemType, int32_t level) : ItemBase() {
  ItemType = itemType;
  itemLevel = level;
}

void ItemBase::setData(ItemTypeEnum itemType, int32_t level) {
  setData();
  ItemType = itemType;
  itemLevel = level;
}

// Kind-specific flags such as levelZeroIntoMatching fall back to the base defaults here, so a
// subclass that needs others must set them again afterwards.
void ItemBase::onRecycle() {
  BlockBase::onRecycle();
  initItemBase();
  if (journeyInfo) journeyInfo->reset();
}

void ItemBase::initItemBase() {
  ItemType = ItemType_None;
  IsForbidPiecesNormalMatch = false;
  MatchBaseScore = 0;
  IsMultiLinkItem = false;
  orderType = OrderType_None;
  isForbidItemDropOut = false;
  isForbidItemDropIn = false;
  isForbidItemSwap = false;
  isPermanent = false;
  isLinkItemAppear = false;
  dropLockedTimes = 0;
  beSwapLockedTimes = 0;
  beMatchLockedTimes = 0;
  levelZeroIntoMatching = true;
  IsPieces = false;
  BeInSwapping = false;
  IsDropFromOut = false;
  MovedOverJust = false;
  MirroringItem = nullptr;
  BlockType = Block_Item;
}

// At level 3, strength 1 leaves 2 and starts the recover, while strength 5 gives -2, stored as 0,
// and starts matching. Strength 0 changes nothing but still returns true.
bool ItemBase::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)matchInfo;
  const int32_t level = itemLevel;
  if (level <= 0) return false;
  // Formed in 64 bits: a strength of any size neither wraps nor overflows the level.
  const int64_t remaining = static_cast<int64_t>(level) - static_cast<int64_t>(decreaseLevel);
  itemLevel = static_cast<int32_t>(std::clamp<int64_t>(remaining, 0, INT32_MAX));
  if (remaining <= 0) {
    if (levelZeroIntoMatching) {
      setMatchState(MatchState_Matching);
      MatchProcessTime = itemMatchProcessTime();
    }
  } else if (itemLevel < level) {
    itemIntoMatchRecover();
  }
  return true;
}

void ItemBase::itemIntoMatchRecover() {
  // An item that already has a match state does not start recovering.
  if (!isMatchStateNone()) return;
  const float recoverTime = itemMatchRecoverTime();
  if (recoverTime > 0.00001f) {
    setMatchRecoverState(MatchRecover_Ing);
    MatchRecoverTime = recoverTime;
  }
}

// An existing record keeps its state and arrival flags; only the two cells change. The returned
// pointer refers to storage inside the item.
ItemJourneyInfo* ItemBase::updateNewJourneyInfo(CoordinateInt stationCell, CoordinateInt destinationCell) {
  if (journeyInfo) {
    journeyInfo->stationCell = stationCell;
    journeyInfo->destinationCell = destinationCell;
  } else {
    journeyInfo.emplace(stationCell, destinationCell);
  }
  return &*journeyInfo;
}

bool ItemBase::isMovingOutOfCell() {
  return journeyInfo && journeyInfo->journeyState == JourneyState_Moving &&
         journeyInfo->stationCell != getCell();
}

}  // namespace MatchThree
