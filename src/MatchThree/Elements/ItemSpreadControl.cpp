/*
 * Sends new items from sources that ask for it to randomly drawn cells and settles them there.
 * spreadUntilNeedCovered draws the cells, makes the items and registers them with
 * addSpreadingItem, which locks each item and, except for jam, reserves its target cells. update
 * then moves every record from flying to arrived to landed: arrival swallows what lies in the cell
 * and puts the item on the board, landing returns the locks. The turn stays open while records
 * remain or the short closing delay runs, and spreadOver ends the search for new spreads.
 */
#include "MatchThree/Elements/ItemSpreadControl.h"

#include <algorithm>
#include <memory>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"
#include "MatchThree/Model/Items/ItemPiecesCreate.h"
#include "MatchThree/Model/Items/ItemTransmit.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchInfoDef.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/MatchTile.h"
#include "MatchThree/Model/Pieces.h"
#include "MatchThree/Model/WrapMath.h"

namespace MatchThree {

namespace {

// Short hold after the last landing, so the turn stays open for at least one more tick.
constexpr float kDelayAfterLastLanding = 0.01f;

// The flag is tested first, so ordinary items skip the cast.
ItemMultiLink* asMultiLink(ItemBase* item) {
  return item != nullptr && item->IsMultiLinkItem ? dynamic_cast<ItemMultiLink*>(item) : nullptr;
}

}  // namespace

void ItemSpreadControl::initData() {
  // Stocked items belonged to the level before; the store has let them go.
  stockedItems.clear();
}

void ItemSpreadControl::reserveForLevel(std::size_t cells) {
  recordSpreadEnableList.reserve(cells);
  recordFindPosList.reserve(cells);
  newCreateItemList.reserve(cells);
  recordSpreadingItemList.reserve(cells);
  if (level == nullptr) return;
  // A swallowed piece finishes in its cell's pending list, and a spread may reach any cell.
  for (int32_t column = 0; column < MatchDataPool::TotalNumColumns; ++column) {
    for (int32_t row = 0; row < MatchDataPool::TotalNumRows; ++row) {
      if (MatchItem* cell = level->getMatchItemSafe(column, row)) cell->getPendingItems().reserve(2);
    }
  }
}

void ItemSpreadControl::update(float dTime) {
  if (delayCompleteTime > 0.0f) delayCompleteTime -= dTime;
  // The delay is renewed before the records are processed, so the tick that lands the last item
  // still leaves 0.01 on it. A following tick of 0.016 takes it below zero and lets handleComplete
  // return true.
  if (!recordSpreadingItemList.empty()) delayCompleteTime = kDelayAfterLastLanding;
  checkSpreadFlyAndLand(dTime);
  if (!spreadOver) checkSpread();
}

bool ItemSpreadControl::handleComplete() {
  return recordSpreadingItemList.empty() && delayCompleteTime <= 0.0f;
}

int32_t ItemSpreadControl::getSpreadingNotReachCount() {
  int32_t count = 0;
  for (const ItemRecordForPending& record : recordSpreadingItemList) {
    if (record.pendingTag == StageFlying) ++count;
  }
  return count;
}

// Each source whose flag is set sends one batch until the need is met. With a need of 5, 1 present
// and batches of 2, the count goes 1, 3, 5 and a third source sends nothing. If the need is
// already met on entry, no source sends and the spread closes at once.
void ItemSpreadControl::spreadUntilNeedCovered(const CoverSpreadRow& row) {
  const std::vector<ItemBase*>* sources = level->getElementList(row.source);
  if (sources == nullptr || sources->empty()) return;
  int32_t have = row.have(*level);
  if (row.haveCountsFlying) have = wrapAdd(have, getSpreadingNotReachCount());
  const int32_t need = row.need(*level);
  bool searched = false;
  // Messages go out inside the walk, so the list's size is read again each time.
  for (std::size_t i = 0; i < sources->size(); ++i) {
    const CoverSpreadSource source = row.asSource((*sources)[i]);
    if (source.needFlag == nullptr || !*source.needFlag) continue;
    if (have >= need) break;
    if (!searched) {
      // The board is searched at most once per call, and only when a source is about to send.
      // Drawn cells leave the list, so later sources in the same call cannot pick them again.
      findSpreadEnablePos(row.excludeType);
      searched = true;
    }
    randomGetSpreadPos();
    // With too few cells for a full batch nothing is sent, and the source keeps its flag and level
    // for a later call.
    if (static_cast<int32_t>(recordFindPosList.size()) < getSpreadCountEveryTime()) break;
    ItemBase* sourceItem = (*sources)[i];
    newCreateItemList.clear();
    for (const CoordinateInt& cell : recordFindPosList) {
      ItemBase* item =
          newSpreadElement(row.spreadElement, cell.column, cell.row, row.spreadLevel, row.spreadOption);
      if (item == nullptr) continue;
      addSpreadingItem(item, *row.flyTime);
      newCreateItemList.push_back(item);
    }
    recordFindPosList.clear();
    // The source is refilled and starts recovering, and its flag is cleared below so that it sends
    // only once per request.
    sourceItem->setItemLevel(source.fullLevel);
    sourceItem->setMatchRecoverState(MatchRecover_Ing);
    sourceItem->MatchRecoverTime = *row.recoverTime;
    *source.needFlag = false;
    // Only what was really sent counts towards the need.
    have = wrapAdd(have, static_cast<int32_t>(newCreateItemList.size()));
    row.postSpread(sourceItem, &newCreateItemList);
    newCreateItemList.clear();
  }
  if (have < need) return;
  // Once the need is covered, all sources drop to level 0, including those that never got to send.
  for (std::size_t i = 0; i < sources->size(); ++i) {
    if ((*sources)[i] != nullptr) (*sources)[i]->setItemLevel(0);
  }
  row.postClose(sources);
  spreadOver = true;
}

// Only one pairing of kind and level is stocked at a time; a second call forgets the earlier
// stock. Index space is reserved as well, since the items are indexed only when addSpreadingItem
// sends them off.
void ItemSpreadControl::stockItems(MyElement type, int32_t itemLevel, std::size_t count) {
  stockedItems.clear();
  stockedType = type;
  stockedLevel = itemLevel;
  stockedItems.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Cell (0, 0) is a placeholder that newSpreadElement replaces.
    ItemBase* item = level->createElement(0, 0, type, itemLevel, 0, 0, 0, 0);
    if (item == nullptr) break;
    stockedItems.push_back(item);
  }
  std::unique_ptr<std::vector<ItemBase*>>& indexed = level->recordElementMap[type];
  if (!indexed) indexed = std::make_unique<std::vector<ItemBase*>>();
  indexed->reserve(indexed->size() + count);
  level->recordEleByIdDic.reserve(
      std::max(level->recordEleByIdDic.capacity(), level->recordEleByIdDic.size()) + count);
}

ItemBase* ItemSpreadControl::newSpreadElement(MyElement type, int32_t column, int32_t row, int32_t itemLevel,
                                              int32_t option) {
  // Stocked items were made with option 0, so any other option needs a freshly created one, as
  // does a different kind or level.
  if (stockedItems.empty() || type != stockedType || itemLevel != stockedLevel || option != 0)
    return level->createElement(column, row, type, itemLevel, option, 0, 0, 0);
  ItemBase* item = stockedItems.back();
  stockedItems.pop_back();
  // The cell must be set before the item is registered, because both the reservation and the
  // arrival read Column and Row.
  item->setColumnRow(column, row);
  item->CurrentPos = level->pointForColumnRow(column, row);
  return item;
}

// The item is indexed at take-off but enters the board only on arrival. The three locks taken here
// are returned by handleSpreadLand, so the two lists must match.
void ItemSpreadControl::addSpreadingItem(ItemBase* newItem, float duration) {
  if (newItem == nullptr || level == nullptr) return;
  level->recordElement(newItem);
  newItem->increaseBeMatchLock();
  newItem->increaseDropLock();
  newItem->increaseSwapLock();
  recordSpreadingItemList.emplace_back(newItem, StageFlying, duration);
  // Jam reserves no cell, and handleSpreadReach skips the release for jam in the same way. If the
  // two tests differed, the WaitSwallow counter would drift.
  if (newItem->ElementType() != Ele_Jam) addWaitSwallowWithItem(newItem);
}

// Ends a flight early by item id; the item then goes through the normal arrived stage. False means
// no record with that id is still flying.
bool ItemSpreadControl::manualSpreadReach(uint64_t itemId) {
  for (std::size_t i = 0; i < recordSpreadingItemList.size(); ++i) {
    // A copy is used because the arrival can run code that changes the list and would leave a
    // reference dangling.
    ItemRecordForPending record = recordSpreadingItemList[i];
    if (record.pendingTag != StageFlying || record.item == nullptr || record.item->ObjUUID() != itemId)
      continue;
    handleSpreadReach(record);
    // The arrival may post messages; write back only while the entry still holds this item.
    if (i < recordSpreadingItemList.size() && recordSpreadingItemList[i].item == record.item) {
      recordSpreadingItemList[i] = record;
    }
    return true;
  }
  return false;
}

// This sets the time still left, not the total, since each tick subtracts from the same field.
// Zero or less makes the item arrive at the next tick.
bool ItemSpreadControl::setSpreadFlyDuration(uint64_t itemId, float durationTime) {
  for (ItemRecordForPending& record : recordSpreadingItemList) {
    if (record.pendingTag != StageFlying || record.item == nullptr || record.item->ObjUUID() != itemId)
      continue;
    record.duration = durationTime;
    return true;
  }
  return false;
}

void ItemSpreadControl::handleSpreadReach(ItemRecordForPending& record) {
  if (record.pendingTag != StageFlying || record.item == nullptr || level == nullptr) return;
  ItemBase* item = record.item;
  if (item->ElementType() != Ele_Jam) {
    // Swallowing comes first so that the old item has been moved out before addItemToCB asks for
    // the slot below.
    trySwallowPieces(item->Column, item->Row);
    if (ItemMultiLink* multiLink = asMultiLink(item)) {
      const std::vector<ItemMultiLink*>& parts = multiLink->getLinkedObject();
      for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] != nullptr) trySwallowPieces(parts[i]->Column, parts[i]->Row);
      }
    }
    // The reservation is held until the swallowing is done; while it stands, checkSpreadEnablePos
    // refuses the cell.
    removeWaitSwallowWithItem(item);
  }
  if (MatchDataPool::isValidColumnRow(item->Column, item->Row) &&
      level->getMatchItemSafe(item->Column, item->Row) != nullptr &&
      !level->addItemToCB(item, item->Column, item->Row)) {
    // Another item took the slot while this one flew: it is not made, so no index keeps it.
    level->removeElementTypeRecord(item);
    level->removeElementIdRecord(item);
  }
  record.pendingTag = StageArrived;
  // The duration field now times the arrived stage, during which the item keeps its three locks.
  record.duration = MatchConfig::Cof_PiecesMatchNeedTime;
  onSpreadReach(item);
}

void ItemSpreadControl::handleSpreadLand(ItemRecordForPending& record) {
  if (record.pendingTag != StageArrived || record.item == nullptr) return;
  record.item->decreaseBeMatchLock();
  record.item->decreaseDropLock();
  record.item->decreaseSwapLock();
  record.pendingTag = StageLanded;
}

// A record whose time runs out moves on by one stage per tick. With ticks of 0.02, a flight of
// 0.03 leaves 0.01 and then arrives; the overshoot is dropped, because the arrival sets a fresh
// duration.
void ItemSpreadControl::checkSpreadFlyAndLand(float dTime) {
  std::size_t i = 0;
  while (i < recordSpreadingItemList.size()) {
    ItemRecordForPending record = recordSpreadingItemList[i];
    record.duration -= dTime;
    if (record.duration > 0.0f) {
      recordSpreadingItemList[i] = record;
      ++i;
      continue;
    }
    if (record.pendingTag == StageArrived) {
      handleSpreadLand(record);
      recordSpreadingItemList.erase(recordSpreadingItemList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (record.pendingTag == StageFlying) {
      handleSpreadReach(record);
      // The entry is written back only if it still holds this item, as the arrival may have
      // altered the list.
      if (i < recordSpreadingItemList.size() && recordSpreadingItemList[i].item == record.item) {
        recordSpreadingItemList[i] = record;
      }
      // Stepping on keeps the item from landing in the tick in which it arrived.
      ++i;
      continue;
    }
    // A record of any other stage has nothing left to do.
    recordSpreadingItemList.erase(recordSpreadingItemList.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Cells are listed column by column, and this order decides which cell a drawn index stands for.
void ItemSpreadControl::findSpreadEnablePos(PiecesType excludeType) {
  recordSpreadEnableList.clear();
  for (int32_t column = MatchDataPool::MZ_StartColumn; column <= MatchDataPool::MZ_EndColumn; ++column) {
    for (int32_t row = MatchDataPool::MZ_StartRow; row <= MatchDataPool::MZ_EndRow; ++row) {
      if (checkSpreadEnablePos(column, row, excludeType)) recordSpreadEnableList.emplace_back(column, row);
    }
  }
}

// Accepts two kinds of cell: one whose middle item is a resting, unlocked, plain coloured piece
// not of excludeType, or one with no middle item that nothing else is about to fill. Cells already
// reserved by another flying item are refused, so two spreads do not aim at the same one.
bool ItemSpreadControl::checkSpreadEnablePos(int32_t column, int32_t row, PiecesType excludeType) {
  if (level == nullptr || !level->isMatchZoneColumnRow(column, row, true)) return false;
  if (!level->isMatchValidAtColumnRow(column, row) || !level->isExistTileMatchZone(column, row)) return false;
  if (level->getExistStateAtColumnRow(column, row, ChessboardState_WaitSwallow)) return false;
  MatchItem* stack = level->getMatchItemSafe(column, row);
  if (stack == nullptr || stack->isHaveHighThanMidOrderItem(false)) return false;
  // An item already on its way here would compete for the same slot.
  if (level->getWillArriveItem(column, row, true) != nullptr) return false;

  if (ItemBase* mid = level->getMidOrderItem(column, row, true)) {
    if (!mid->IsPieces) return false;
    auto* pieces = dynamic_cast<Pieces*>(mid);
    if (pieces == nullptr) return false;
    return pieces->MatchState() == MatchState_None && !pieces->BeInSwapping && !pieces->BeInCombining &&
           !pieces->isMoveLocked() && !pieces->isBeEffectMatchLocked() && !pieces->isBeChainMatchLocked() &&
           !pieces->isMovingOutOfCell() && pieces->isBaseColorTypePieces() &&
           pieces->EffectType == PiecesEffect_None && pieces->PiecesType != excludeType;
  }

  auto* spawner = dynamic_cast<ItemPiecesCreate*>(level->getFixedTypeItemSafe(column, row, Ele_ItemExit));
  // A spawner ready to drop a booster needs the empty cell for it.
  if (spawner != nullptr && spawner->checkDropAvailable(DropElementType_Booster)) return false;
  // Only under drop model 3, and only at a portal exit, does an empty cell also have to pass the
  // room check in columnCanTakeItem.
  if (MatchConfig::Cof_DropModel != 3 || !level->isExistTransmitOutAtColumnRow(column, row)) return true;
  return columnCanTakeItem(column, row);
}

// Compares the tiles from this row towards the end row with the items on them that can drop; there
// is room while the items are fewer. Four tiles with three such items pass, but an item dropping
// in the end row makes it 4 against 4 and fails. No tiles at all also fails.
bool ItemSpreadControl::columnCanTakeItem(int32_t column, int32_t row) const {
  int32_t endRow = MatchDataPool::MZ_EndRow;
  int32_t tileCount = 0;
  int32_t dropperCount = 0;
  auto* portalExit = dynamic_cast<ItemTransmit*>(level->getFixedTypeItemSafe(column, row, Ele_Transmit_Out));
  // Bounded by the board, so a portal partner outside it cannot stretch the walk.
  for (int32_t r = row; r < endRow && r <= MatchDataPool::S_EndRow; ++r) {
    if (MatchTile* tile = level->getTileSafe(column, r)) {
      ++tileCount;
      if (tile->ExistTransmitOut && portalExit != nullptr) endRow = portalExit->PartnerRow;
    }
    if (ItemBase* mid = level->getMidOrderItem(column, r, true)) {
      // The tile under a fixed item was counted just above but the item is not, so meeting one
      // leaves at least one tile spare. Stopping at the third tile gives 3 tiles against at most 2
      // items.
      if (!mid->getEnableDrop()) break;
      ++dropperCount;
    }
  }
  if (ItemBase* mid = level->getMidOrderItem(column, endRow, true)) {
    if (mid->DropState() == DropState_Dropping) ++dropperCount;
  }
  return dropperCount < tileCount;
}

// Draws without repeats by removing each pick: from 5 cells with a need of 3, the index ranges are
// 0 to 4, 0 to 3 and 0 to 2. If there are fewer cells than needed, nothing is drawn and the result
// stays empty.
void ItemSpreadControl::randomGetSpreadPos() {
  recordFindPosList.clear();
  const int32_t need = getSpreadCountEveryTime();
  if (need < 0 || static_cast<int64_t>(recordSpreadEnableList.size()) < need) return;
  for (int32_t i = 0; i < need; ++i) {
    const int32_t index =
        MatchDataPool::RandomInt(0, static_cast<int32_t>(recordSpreadEnableList.size()) - 1);
    if (index < 0 || static_cast<std::size_t>(index) >= recordSpreadEnableList.size()) break;
    recordFindPosList.push_back(recordSpreadEnableList[static_cast<std::size_t>(index)]);
    recordSpreadEnableList.erase(recordSpreadEnableList.begin() + index);
  }
}

// Raises the cell's counter and pins the piece there against chain matches, dropping and swapping,
// so it is still in place when the new item arrives. A piece already moving out is left free to
// go.
void ItemSpreadControl::addWaitSwallowAtCell(int32_t column, int32_t row) {
  if (level == nullptr || level->getMatchItemSafe(column, row) == nullptr) return;
  level->increaseStateAtColumnRow(column, row, ChessboardState_WaitSwallow, 1);
  Pieces* pieces = level->getPieces(column, row);
  if (pieces != nullptr && !pieces->isMovingOutOfCell()) {
    pieces->increaseBeChainMatchLock();
    pieces->increaseDropLock();
    pieces->increaseSwapLock();
  }
}

void ItemSpreadControl::removeWaitSwallowAtCell(int32_t column, int32_t row) {
  if (level == nullptr || level->getMatchItemSafe(column, row) == nullptr) return;
  // The piece keeps its locks: it is swallowed.
  level->decreaseStateAtColumnRow(column, row, ChessboardState_WaitSwallow, 1);
}

void ItemSpreadControl::addWaitSwallowWithItem(ItemBase* item) {
  if (item == nullptr) return;
  // For a linked item the cells of all its parts are reserved, and the early return keeps its own
  // cell from being counted a second time.
  if (ItemMultiLink* multiLink = asMultiLink(item)) {
    const std::vector<ItemMultiLink*>& parts = multiLink->getAllObject();
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (parts[i] != nullptr) addWaitSwallowAtCell(parts[i]->Column, parts[i]->Row);
    }
    return;
  }
  addWaitSwallowAtCell(item->Column, item->Row);
}

// Walks the same parts as addWaitSwallowWithItem, so each raised counter comes down once. A
// counter left raised would bar its cell from later spreads.
void ItemSpreadControl::removeWaitSwallowWithItem(ItemBase* item) {
  if (item == nullptr) return;
  if (ItemMultiLink* multiLink = asMultiLink(item)) {
    const std::vector<ItemMultiLink*>& parts = multiLink->getAllObject();
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (parts[i] != nullptr) removeWaitSwallowAtCell(parts[i]->Column, parts[i]->Row);
    }
    return;
  }
  removeWaitSwallowAtCell(item->Column, item->Row);
}

void ItemSpreadControl::trySwallowPieces(int32_t column, int32_t row) {
  if (level == nullptr) return;
  ItemBase* mid = level->getMidOrderItem(column, row, true);
  if (mid == nullptr) return;
  // An item that is already matching is not matched again. Without a director or match control the
  // match is skipped too, but the item is still moved to the pending list.
  if (mid->MatchState() == MatchState_None && GameDirector::hasInstance()) {
    if (MatchControl* matchControl = GameDirector::getInstance()->getMatchControl()) {
      if (auto* pieces = dynamic_cast<Pieces*>(mid)) {
        matchControl->tryMakePiecesMatch(pieces, MatchInfoDef(MatchType_Swallow));
      }
    }
  }
  level->moveItemToPending(mid);
}

}  // namespace MatchThree
