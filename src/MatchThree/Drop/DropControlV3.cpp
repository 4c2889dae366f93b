#include "MatchThree/Drop/DropControlV3.h"

#include <algorithm>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/BoardRecords.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"
#include "MatchThree/Model/Items/ItemPiecesCreate.h"
#include "MatchThree/Model/Items/ItemTransmit.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchDefine.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/MatchTile.h"
#include "MatchThree/Model/Pieces.h"
#include "MatchThree/Model/StableSort.h"

namespace MatchThree {

namespace {

// The drawn position may enter the station cell this far above the cell's point, in tile heights.
constexpr float kStationEntryHeight = 0.754f;
// Movement steps toward a station after which the cell is entered wherever the drawn position is.
constexpr int32_t kStationEntrySteps = 3;

ItemMultiLink* asMultiLink(ItemBase* item) {
  return item != nullptr && item->IsMultiLinkItem ? dynamic_cast<ItemMultiLink*>(item) : nullptr;
}

// A multi-cell item is planned and moved through its root.
ItemBase* rootOf(ItemBase* item) {
  ItemMultiLink* multi = asMultiLink(item);
  return multi == nullptr ? item : multi->getRootObject();
}

int32_t widthOf(ItemBase* root) {
  return asMultiLink(root) == nullptr ? 1 : std::max(1, root->getCellWidth());
}

// Calls f (part, offset from the root) for every object of the item, the root first.
template <class F>
void forEachPart(ItemBase* root, F&& f) {
  ItemMultiLink* multi = asMultiLink(root);
  if (multi == nullptr || multi->getAllObject().empty()) {
    f(root, CoordinateInt(0, 0));
    return;
  }
  for (ItemMultiLink* part : multi->getAllObject())
    f(part, part == root ? CoordinateInt(0, 0) : part->OffsetCell);
}

bool isInJourney(ItemBase* item) {
  const ItemJourneyInfo* info = item == nullptr ? nullptr : item->getJourneyInfo();
  return info != nullptr && info->journeyState != JourneyState_None;
}

int32_t signOf(int32_t value) { return (value > 0) - (value < 0); }

}  // namespace

DropControlV3::DropControlV3(MatchDataPool* level) : DropControlBase(level) { DropVersionCode = 3; }

void DropControlV3::initData() {
  DropControlBase::initData();
  inJourneyItemList.clear();
  happendMoveList.clear();
  newCreateNotAddToCBItemsDic.clear();
  destinationPosDic.clear();
  destinationMarks.assign(
      static_cast<std::size_t>(level->gridColumns()) * static_cast<std::size_t>(level->gridRows()), 0);
  recycledListEntry = -1;
  S_JourneyStartColumn = MatchDataPool::S_StartColumn;
  S_JourneyStartRow = MatchDataPool::S_StartRow;
  S_JourneyEndColumn = MatchDataPool::S_EndColumn;
  S_JourneyEndRow = MatchDataPool::S_EndRow;
  // Indexed by column.
  eachColumnJourneyMaxRowDic.assign(static_cast<std::size_t>(std::max(0, MatchDataPool::S_EndColumn + 1)),
                                    -1);
}

void DropControlV3::reserveForLevel(std::size_t cells) {
  DropControlBase::reserveForLevel(cells);
  // Journeys of the board's items and of new items still above their spawners.
  inJourneyItemList.reserve(2 * cells);
  journeyOrder.reserve(2 * cells);
  journeyOrderBuffer.reserve(2 * cells);
  // Station rows lie on the board's rows.
  journeyRowStarts.reserve(
      static_cast<std::size_t>(std::max({1, level->gridRows(), MatchDataPool::TotalNumRows})) + 2);
  happendMoveList.reserve(2 * cells);
  destinationPosDic.reserve(cells);
  const std::vector<ItemBase*>* spawners = level->getElementList(Ele_ItemExit);
  const std::size_t spawnerCount = spawners == nullptr ? 0 : spawners->size();
  createList.reserve(std::max<std::size_t>(1, spawnerCount));
  // A spawner makes at most one item a frame, and only into an empty cell that is no destination, and the
  // item is in the cell within a few steps: a few items a spawner at most wait above the board. The map is
  // emptied out of order, and each squeeze of its dead entries lays its whole index anew, so the index is
  // kept to that size rather than the board's.
  newCreateNotAddToCBItemsDic.reserve(std::min(cells, 8 * spawnerCount + 8));
}

void DropControlV3::readyBeforeInitChessBoard() {
  journeyEnableHoleCellDic.clear();
  const std::vector<ItemBase*>* entries = level->getElementList(Ele_Transmit_In);
  if (entries == nullptr) return;
  for (ItemBase* item : *entries) {
    const auto* entry = dynamic_cast<const ItemTransmit*>(item);
    if (entry == nullptr) continue;
    CoordinateInt exit(entry->PartnerColumn, entry->PartnerRow);
    if (exit.column < 0) {
      if (const MatchTile* tile = level->getTileSafe(entry->Column, entry->Row))
        exit = tile->PartnerTransmitOutPos;
    }
    if (exit.column != entry->Column || exit.row >= entry->Row) continue;
    for (int32_t row = exit.row + 1; row < entry->Row; ++row) {
      if (MatchDataPool::isValidColumnRow(entry->Column, row)) {
        journeyEnableHoleCellDic[MatchDataPool::getEncodeColumnRow(entry->Column, row)] = true;
      }
    }
  }
}

void DropControlV3::readyAfterInitChessBoard() {
  if (!level->IsWallSubZone || level->getOverSizeSubZoneCount() == 0) return;
  const OverSizeSubZoneInfo zone = level->getOverSizeSubZoneInfo(0);
  setJourneyStartRange(zone.startColumn, zone.startRow);
  setJourneyEndRange(zone.endColumn, zone.endRow);
}

void DropControlV3::update(float dTime) {
  updateItemsJourney(dTime);
  if (GameDirector::hasInstance()) GameDirector::getInstance()->updatePiecesMoveComplete();
  if (!level->isGlobalDropLocked()) {
    checkStraightJourney();
    // A range full of items, the usual board, has no spawner cell to fill and no open run for a slant.
    if (!journeyRangeFull) {
      checkItemsCreate();
      checkSlantJourney();
    }
  }
  resumePiecesMovedOverJust();
  checkItemJourneyDestory();
  clearJourneyItemMaxRow();
  if (moveOverWaitTime > kSettleCountDownThreshold) moveOverWaitTime -= dTime;
}

bool DropControlV3::handleComplete() {
  return !level->isGlobalDropLocked() && recordMovedOverJustList.empty() &&
         moveOverWaitTime <= kSettleCompleteThreshold && inJourneyItemList.empty();
}

bool DropControlV3::afterHandleComplete() {
  resetSpawnerMoveSpeed();
  return false;
}

bool DropControlV3::isNeedFillColumnRow(int32_t column, int32_t row) {
  if (!MatchDataPool::isValidColumnRow(column, row) || !level->isExistTile(column, row)) return false;
  if (isDestinationPos(column, row) || !level->isMatchValidAtColumnRow(column, row)) return false;
  const MatchItem* stack = level->getMatchItemSafe(column, row);
  if (stack == nullptr || stack->isHaveForbidItemDropIn(false)) return false;
  if (ItemBase* middle = stack->getMidOrderItem(); middle != nullptr && !isInJourney(rootOf(middle)))
    return false;
  return !level->getExistStateAtColumnRow(column, row, ChessBoardState_ForbidFill) &&
         !level->getExistStateAtColumnRow(column, row, ChessboardState_WaitSwallow);
}

void DropControlV3::onItemCreateNew(ItemBase* newItem) {
  ItemBase* item = rootOf(newItem);
  if (item == nullptr) return;
  // An item handed back from another zone may still hold the journey that was ended there.
  const auto listed = std::find(inJourneyItemList.begin(), inJourneyItemList.end(), item);
  if (listed != inJourneyItemList.end()) {
    ItemJourneyInfo* old = item->getJourneyInfo();
    const bool recycled = old == nullptr || old->journeyState == JourneyState_None;
    // A recycled object's record no longer names what it held: that is found by cell.
    if (!recycled) {
      releaseJourney(item, old);
      old->reset();
    }
    inJourneyItemList.erase(listed);
    if (recycled) releaseOrphanReservations();
  }
  newCreateNotAddToCBItemsDic[item] = true;
  const CoordinateInt cell = item->getCell();
  // No item is listed twice, so the item is not listed now.
  newItemPlanJourney(item, cell, cell, true);
  itemBeginJourney(item);
  item->IsDropFromOut = true;
}

// ---------------------------------------------------------------------------------------------------
// Range and per-column record

void DropControlV3::setJourneyStartRange(int32_t startColumn, int32_t startRow) {
  S_JourneyStartColumn = startColumn;
  S_JourneyStartRow = startRow;
}

void DropControlV3::setJourneyEndRange(int32_t endColumn, int32_t endRow) {
  S_JourneyEndColumn = endColumn;
  S_JourneyEndRow = endRow;
}

bool DropControlV3::isInJourneyRange(int32_t column, int32_t row) const {
  return column >= S_JourneyStartColumn && column <= S_JourneyEndColumn && row >= S_JourneyStartRow &&
         row <= S_JourneyEndRow;
}

void DropControlV3::overItemJourney(ItemBase* item) {
  ItemBase* root = rootOf(item);
  ItemJourneyInfo* info = root == nullptr ? nullptr : root->getJourneyInfo();
  // An item at rest keeps the record of its last journey; marking that one over would leave an item
  // counted as leaving its cell that no list holds.
  if (info != nullptr && info->journeyState != JourneyState_None) info->journeyState = JourneyState_Over;
}

bool DropControlV3::isExistJourneyItemAbove(CoordinateInt pos) const {
  if (pos.column < 0 || pos.column >= static_cast<int32_t>(eachColumnJourneyMaxRowDic.size())) return false;
  return eachColumnJourneyMaxRowDic[static_cast<std::size_t>(pos.column)] > pos.row;
}

void DropControlV3::updateJourneyItemMaxRow(int32_t column, int32_t row) {
  if (column < 0 || column >= static_cast<int32_t>(eachColumnJourneyMaxRowDic.size())) return;
  int32_t& stored = eachColumnJourneyMaxRowDic[static_cast<std::size_t>(column)];
  if (row > stored) stored = row;
}

void DropControlV3::clearJourneyItemMaxRow() {
  std::fill(eachColumnJourneyMaxRowDic.begin(), eachColumnJourneyMaxRowDic.end(), -1);
}

// ---------------------------------------------------------------------------------------------------
// Cell and item questions

bool DropControlV3::isItemCanIntoJourney(ItemBase* item) { return canLeaveCell(item); }

bool DropControlV3::isHoleCellCanIntoJourney(int32_t column, int32_t row) const {
  if (!MatchDataPool::isValidColumnRow(column, row)) return false;
  const bool* hole = journeyEnableHoleCellDic.tryGet(MatchDataPool::getEncodeColumnRow(column, row));
  return hole != nullptr && *hole;
}

bool DropControlV3::destinationMarksReady() const {
  return destinationMarks.size() ==
         static_cast<std::size_t>(level->gridColumns()) * static_cast<std::size_t>(level->gridRows());
}

bool DropControlV3::isDestinationPos(int32_t column, int32_t row) const {
  if (!MatchDataPool::isValidColumnRow(column, row)) return false;
  if (const std::ptrdiff_t at = level->safeGridIndex(column, row); at >= 0 && destinationMarksReady())
    return destinationMarks[static_cast<std::size_t>(at)] != 0;
  const bool* reserved = destinationPosDic.tryGet(MatchDataPool::getEncodeColumnRow(column, row));
  return reserved != nullptr && *reserved;
}

bool DropControlV3::isPortalEntry(int32_t column, int32_t row) const {
  return level->getFixedTypeItemSafe(column, row, Ele_Transmit_In) != nullptr;
}

bool DropControlV3::isForbidStraightDrop(int32_t column, int32_t row) {
  if (!MatchDataPool::isValidColumnRow(column, row)) return true;
  if (!level->isExistTile(column, row) && !isHoleCellCanIntoJourney(column, row)) return true;
  if (!level->isMatchValidAtColumnRow(column, row)) return true;
  const MatchItem* stack = level->getMatchItemSafe(column, row);
  if (stack == nullptr) return true;
  if (stack->isHaveForbidItemDropIn(true) || stack->isHaveForbidItemDropOut(true)) return true;
  return isForbidStraightDropBy(stack->getMidOrderItem());
}

bool DropControlV3::isForbidStraightDropBy(ItemBase* middle) {
  if (middle == nullptr || !middle->isMatchStateNone()) return false;
  if (!middle->getEnableDrop()) return true;
  ItemBase* root = rootOf(middle);
  const int32_t width = widthOf(root);
  if (width <= 1) return false;
  // A wide item on its way down leaves room behind it; at rest it blocks unless what is under it is
  // about to go.
  const ItemJourneyInfo* info = root->getJourneyInfo();
  if (info != nullptr && info->journeyState != JourneyState_None && !info->isInFinalStation()) return false;
  for (int32_t k = 0; k < width; ++k) {
    const ItemBase* below = level->getMidOrderItem(root->Column + k, root->Row - 1, true);
    if (below != nullptr && !below->isMatchStateNone()) return false;
  }
  return true;
}

bool DropControlV3::isForbidStraightDropAt(std::ptrdiff_t at, int32_t column, int32_t row) {
  // isForbidStraightDrop's tests of a grid cell, read by index.
  if (level->tileAtIndex(at) == nullptr && !isHoleCellCanIntoJourney(column, row)) return true;
  if (const ChessboardStatus* status = level->statusAtIndex(at);
      status != nullptr && status->invalidMatch >= 1)
    return true;
  const MatchItem* stack = level->matchItemAtIndex(at);
  if (stack->isHaveForbidItemDropIn(true) || stack->isHaveForbidItemDropOut(true)) return true;
  return isForbidStraightDropBy(stack->getMidOrderItem());
}

bool DropControlV3::isBreakJourney(int32_t column, int32_t row) {
  if (!level->isExistTile(column, row) && !isHoleCellCanIntoJourney(column, row)) return true;
  if (!level->isMatchValidAtColumnRow(column, row)) return true;
  const MatchItem* stack = level->getMatchItemSafe(column, row);
  if (stack == nullptr) return true;
  if (stack->isHaveForbidItemDropIn(false) || stack->isHaveForbidItemDropOut(false)) return true;
  ItemBase* middle = stack->getMidOrderItem();
  return middle != nullptr && !isInJourney(rootOf(middle));
}

bool DropControlV3::isSearchBreakAt(std::ptrdiff_t at, int32_t column, int32_t row) {
  // The tests of the search below and of isBreakJourney on a grid cell, read by index; the usual ends, a
  // cell reserved for the item ahead and an item at rest, first.
  if (destinationMarks[static_cast<std::size_t>(at)] != 0) return true;
  const MatchItem* stack = level->matchItemAtIndex(at);
  if (ItemBase* middle = stack->getMidOrderItem(); middle != nullptr && !isInJourney(rootOf(middle)))
    return true;
  if (const ChessboardStatus* status = level->statusAtIndex(at);
      status != nullptr && (status->forbidFill > 0 || status->waitSwallow > 0 || status->invalidMatch >= 1)) {
    return true;
  }
  if (level->tileAtIndex(at) == nullptr && !isHoleCellCanIntoJourney(column, row)) return true;
  if (stack->isHaveForbidItemDropIn(false) || stack->isHaveForbidItemDropOut(false)) return true;
  // A fence under the row above closes the column as a wall would.
  return level->ExistFenceThisRound &&
         level->checkItemFenceExist(column, row + 1, MatchDefine::CoorDirection_Bottom);
}

int32_t DropControlV3::findDestinationPosBelow(int32_t column, int32_t fromRow, int32_t width) {
  int32_t found = fromRow;
  // Every test of a cell only reads, and any one ends the search where it stands, so on a grid cell they
  // are read by index in the order that ends the usual searches soonest.
  const bool byIndex = level->cellStacks() != nullptr && destinationMarksReady();
  for (int32_t row = fromRow - 1; row >= S_JourneyStartRow; --row) {
    bool allTiles = true;
    for (int32_t k = 0; k < width; ++k) {
      const int32_t c = column + k;
      if (!MatchDataPool::isValidColumnRow(c, row)) return found;
      if (const std::ptrdiff_t at = byIndex ? level->safeGridIndex(c, row) : -1; at >= 0) {
        if (isSearchBreakAt(at, c, row)) return found;
        allTiles = allTiles && level->tileAtIndex(at) != nullptr;
        continue;
      }
      // Off the grid or with no cell stacks, each test through its accessor.
      if (const MatchItem* stack = level->getMatchItemSafe(c, row)) {
        ItemBase* middle = stack->getMidOrderItem();
        if (middle != nullptr && !isInJourney(rootOf(middle))) return found;
      }
      // A fence under the row above closes the column as a wall would.
      if (level->ExistFenceThisRound &&
          level->checkItemFenceExist(c, row + 1, MatchDefine::CoorDirection_Bottom)) {
        return found;
      }
      if (level->getExistStateAtColumnRow(c, row, ChessBoardState_ForbidFill) ||
          level->getExistStateAtColumnRow(c, row, ChessboardState_WaitSwallow) || isBreakJourney(c, row) ||
          isDestinationPos(c, row)) {
        return found;
      }
      allTiles = allTiles && level->isExistTile(c, row);
    }
    if (allTiles) found = row;
  }
  return found;
}

bool DropControlV3::isSearchBelowOverAtOnce(CoordinateInt from) const {
  const int32_t row = from.row - 1;
  if (row < S_JourneyStartRow || !MatchDataPool::isValidColumnRow(from.column, row)) return true;
  const MatchItem* stack = level->getMatchItemSafe(from.column, row);
  if (stack == nullptr) return false;
  ItemBase* middle = stack->getMidOrderItem();
  return middle != nullptr && !isInJourney(rootOf(middle));
}

bool DropControlV3::isDesCellCanContainMultiLinkItem(ItemBase* root, CoordinateInt destination) const {
  bool fits = true;
  forEachPart(root, [&](ItemBase*, CoordinateInt offset) {
    const CoordinateInt cell = destination + offset;
    fits = fits && level->isExistTile(cell.column, cell.row);
  });
  return fits;
}

bool DropControlV3::checkTransmitNeedMoreItemPass(int32_t column, int32_t row, int32_t minRow,
                                                  int32_t cellWidth) const {
  for (int32_t k = 0; k < cellWidth; ++k) {
    const int32_t c = column + k;
    int32_t tiles = 0;
    int32_t taken = 0;
    for (int32_t r = row - 1; r >= minRow; --r) {
      if (!MatchDataPool::isValidColumnRow(c, r)) continue;
      if (level->isExistTile(c, r)) ++tiles;
      if (level->isHaveMiddleOrderItem(c, r)) ++taken;
      if (level->getExistStateAtColumnRow(c, r, ChessboardState_WaitSwallow)) ++taken;
    }
    if (taken >= tiles) return false;
  }
  return true;
}

bool DropControlV3::isStationRowBlocked(CoordinateInt station, int32_t width) const {
  for (int32_t k = 0; k < width; ++k) {
    if (level->getExistStateAtColumnRow(station.column + k, station.row, ChessBoardState_ForbidFill))
      return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------------
// Reservations and station marks

void DropControlV3::markDestination(CoordinateInt cell, bool reserved) {
  if (const std::ptrdiff_t at = level->safeGridIndex(cell.column, cell.row);
      at >= 0 && static_cast<std::size_t>(at) < destinationMarks.size()) {
    destinationMarks[static_cast<std::size_t>(at)] = reserved ? 1 : 0;
  }
}

void DropControlV3::setDestinationPos(ItemBase* item, CoordinateInt cell, bool isDestination) {
  forEachPart(item, [&](ItemBase*, CoordinateInt offset) {
    const CoordinateInt target = cell + offset;
    if (!MatchDataPool::isValidColumnRow(target.column, target.row)) return;
    const int32_t encode = MatchDataPool::getEncodeColumnRow(target.column, target.row);
    if (isDestination) {
      destinationPosDic[encode] = true;
    } else if (bool* reserved = destinationPosDic.tryGet(encode)) {
      *reserved = false;
    }
    // An absent entry reads as no reservation, as a cleared one does.
    markDestination(target, isDestination);
    if (MatchTile* tile = level->getTileSafe(target.column, target.row))
      tile->IsItemMoveDestination = isDestination;
  });
}

void DropControlV3::recordWillArriveItem(ItemBase* item, ItemJourneyInfo* info) {
  forEachPart(item, [&](ItemBase* part, CoordinateInt offset) {
    const CoordinateInt cell = info->stationCell + offset;
    level->setWillArriveItem(cell.column, cell.row, part);
  });
  info->hadSetWillArriveItem = true;
}

void DropControlV3::clearWillArriveItem(ItemBase* item, ItemJourneyInfo* info) {
  if (!info->hadSetWillArriveItem) return;
  forEachPart(item, [&](ItemBase* part, CoordinateInt offset) {
    const CoordinateInt cell = info->stationCell + offset;
    // Another item may have marked the cell since.
    if (level->getWillArriveItem(cell.column, cell.row, true) == part) {
      level->setWillArriveItem(cell.column, cell.row, nullptr);
    }
  });
  info->hadSetWillArriveItem = false;
}

void DropControlV3::releaseJourney(ItemBase* item, ItemJourneyInfo* info) {
  setDestinationPos(item, info->destinationCell, false);
  clearWillArriveItem(item, info);
}

// ---------------------------------------------------------------------------------------------------
// Planning

bool DropControlV3::hasRecycledListEntry() const {
  return std::any_of(inJourneyItemList.begin(), inJourneyItemList.end(), [](ItemBase* listed) {
    const ItemJourneyInfo* info = listed->getJourneyInfo();
    return info == nullptr || info->journeyState == JourneyState_None;
  });
}

void DropControlV3::newItemPlanJourney(ItemBase* item, CoordinateInt station, CoordinateInt destination,
                                       bool unlisted) {
  // The item is not travelling, so it is listed only if it was recycled while listed and is an entry
  // with no journey. A pass looks for such an entry once, before its first plan changes a state: its
  // plans make none and nothing it does recycles an item, so a pass that finds none has none.
  if (!unlisted && recycledListEntry < 0) recycledListEntry = hasRecycledListEntry() ? 1 : 0;
  const bool mayBeListed = !unlisted && recycledListEntry == 1;
  setDestinationPos(item, destination, true);
  ItemJourneyInfo* info = item->updateNewJourneyInfo(station, destination);
  info->journeyState = JourneyState_Init;
  info->arriveStationCell = false;
  info->arriveStationPos = false;
  info->moveToStationCount = 0;
  info->hadSetWillArriveItem = false;
  if (!mayBeListed ||
      std::find(inJourneyItemList.begin(), inJourneyItemList.end(), item) == inJourneyItemList.end()) {
    inJourneyItemList.push_back(item);
  }
}

void DropControlV3::updateItemJourneyDesination(ItemBase* item, CoordinateInt destination) {
  ItemJourneyInfo* info = item->getJourneyInfo();
  setDestinationPos(item, info->destinationCell, false);
  info->destinationCell = destination;
  setDestinationPos(item, destination, true);
}

void DropControlV3::checkStraightJourney() {
  // Above the range only the hole cells count: an item still inside a wall or a portal's gap when the
  // range moved on must get out of it.
  const int32_t topRow = std::max(S_JourneyEndRow, MatchDataPool::S_EndRow);
  recycledListEntry = -1;
  // Only the cells the safe accessors accept have a stack; the walk reads them by index and passes over
  // the rest, which it would find with none. A range cell without a stack leaves the range not full.
  const MatchDataPool::CellSpan span =
      level->safeCellSpan(S_JourneyStartColumn, S_JourneyEndColumn, S_JourneyStartRow, topRow);
  const MatchItem* const stacks = level->cellStacks();
  // Nothing the walk calls reads the flag or moves the range, so both are kept in locals.
  const int32_t endRow = S_JourneyEndRow;
  bool rangeFull =
      S_JourneyStartColumn > S_JourneyEndColumn || S_JourneyStartRow > endRow ||
      (stacks != nullptr && span.column0 == S_JourneyStartColumn && span.column1 == S_JourneyEndColumn &&
       span.row0 == S_JourneyStartRow && span.row1 >= endRow);
  journeyRangeFull = rangeFull;
  if (stacks == nullptr || span.empty()) return;
  for (int32_t column = span.column0; column <= span.column1; ++column) {
    // The last cell of the column read by this walk, and whether its item is at rest: only this walk's
    // own plans change that, so a search from the cell above it need not read it again.
    int32_t readRow = S_JourneyStartRow - 2;
    bool readAtRest = false;
    const MatchItem* stack = stacks + level->spanIndex(column, span.row0);
    for (int32_t row = span.row0; row <= span.row1; ++row, ++stack) {
      const bool belowRead = readRow == row - 1;
      const bool belowAtRest = readAtRest;
      ItemBase* middle = stack->getMidOrderItem();
      if (row <= endRow) {
        // Planning moves no item out of a cell, so a range cell found full stays full for the pass.
        if (middle == nullptr) rangeFull = false;
      } else if (!isHoleCellCanIntoJourney(column, row)) {
        // The hole test only reads.
        continue;
      }
      // The usual cell: a one-cell item at rest in its own cell over an item at rest this walk has read.
      if (middle != nullptr && !middle->IsMultiLinkItem && belowRead && belowAtRest &&
          middle->Column == column && middle->Row == row) {
        const ItemJourneyInfo* rest = middle->getJourneyInfo();
        if (rest == nullptr || rest->journeyState == JourneyState_None) {
          readRow = row;
          continue;
        }
      }
      ItemBase* item = rootOf(middle);
      readRow = row;
      readAtRest = false;
      if (item == nullptr) continue;
      const bool multi = asMultiLink(item) != nullptr;
      const int32_t width = widthOf(item);
      ItemJourneyInfo* info = item->getJourneyInfo();
      const bool travelling = info != nullptr && info->journeyState != JourneyState_None;
      readAtRest = !travelling;
      CoordinateInt from = item->getCell();
      if (travelling) {
        if (!multi && info->destinationCell.column != column) continue;
        from = info->destinationCell;
      }
      // An item at rest under it, the usual case, ends a one-column search at once.
      if (width == 1 &&
          (belowRead && from == CoordinateInt(column, row) ? belowAtRest : isSearchBelowOverAtOnce(from))) {
        continue;
      }
      // Both tests only read; the cheaper one, which ends most searches on a full board, goes first.
      const int32_t destinationRow = findDestinationPosBelow(from.column, from.row, width);
      if (destinationRow >= from.row || !isItemCanIntoJourney(item)) continue;
      const CoordinateInt destination(from.column, destinationRow);
      if (multi && !isDesCellCanContainMultiLinkItem(item, destination)) continue;
      if (travelling) {
        updateItemJourneyDesination(item, destination);
        continue;
      }
      if (isPortalEntry(item->Column, item->Row) &&
          !checkTransmitNeedMoreItemPass(item->Column, item->Row, destinationRow, width)) {
        continue;
      }
      newItemPlanJourney(item, CoordinateInt(item->Column, item->Row - 1), destination, false);
      readAtRest = false;
    }
  }
  journeyRangeFull = rangeFull;
  recycledListEntry = -1;
}

void DropControlV3::checkItemsCreate() {
  createList.clear();
  if (const std::vector<ItemBase*>* spawners = level->getElementList(Ele_ItemExit)) {
    for (ItemBase* item : *spawners) {
      // A spawner cell that holds an item, the usual one, is passed over before the cell tests, which
      // only read.
      if (const MatchItem* stack =
              item == nullptr ? nullptr : level->getMatchItemSafe(item->Column, item->Row);
          stack != nullptr && stack->isHaveMiddleOrderItem()) {
        continue;
      }
      auto* spawner = dynamic_cast<ItemPiecesCreate*>(item);
      if (spawner == nullptr || spawner->CloseDrop) continue;
      const int32_t column = spawner->Column;
      const int32_t row = spawner->Row;
      if (!isInJourneyRange(column, row) || !isNeedFillColumnRow(column, row) ||
          level->isHaveMiddleOrderItem(column, row)) {
        continue;
      }
      // A zone's new items do not overtake items still falling into it.
      if (level->IsWallSubZone && isExistJourneyItemAbove(CoordinateInt(column, row))) continue;
      if (!isFedBySource(column, row)) createList.push_back(spawner);
    }
  }
  if (!createList.empty()) piecesCreateNew(createList);
}

void DropControlV3::checkSlantJourney() {
  recycledListEntry = -1;
  // The cells the safe accessors accept are read by index; every other cell has no stack.
  const int32_t startRow = S_JourneyStartRow;
  const int32_t endRow = S_JourneyEndRow;
  const MatchDataPool::CellSpan span =
      level->safeCellSpan(S_JourneyStartColumn, S_JourneyEndColumn, startRow, endRow);
  const bool byIndex = level->cellStacks() != nullptr && destinationMarksReady() && !span.empty();
  for (int32_t column = S_JourneyStartColumn; column <= S_JourneyEndColumn; ++column) {
    const bool spanColumn = byIndex && column >= span.column0 && column <= span.column1;
    int32_t bottom = startRow;
    int32_t row = startRow;
    // Rows under the span, then the span's, then those over it.
    for (; row <= endRow && !(spanColumn && row >= span.row0); ++row) {
      const MatchItem* stack = level->getMatchItemSafe(column, row);
      slantCell(column, row, -1,
                stack != nullptr ? stack->isHaveMiddleOrderItem() : level->isHaveMiddleOrderItem(column, row),
                bottom);
    }
    if (spanColumn) {
      const std::ptrdiff_t first = level->spanIndex(column, span.row0);
      const MatchItem* const stacks = level->cellStacks();
      for (; row <= span.row1; ++row) {
        const std::ptrdiff_t at = first + (row - span.row0);
        const bool hasMiddle = stacks[at].isHaveMiddleOrderItem();
        // A filled cell right over the open run's bottom closes an empty run whatever the cell tests say
        // (they only read), and the next run starts above it: the usual case on a full board.
        if (hasMiddle && bottom == row) {
          bottom = row + 1;
          continue;
        }
        slantCell(column, row, at, hasMiddle, bottom);
      }
    }
    for (; row <= endRow; ++row) {
      const MatchItem* stack = level->getMatchItemSafe(column, row);
      slantCell(column, row, -1,
                stack != nullptr ? stack->isHaveMiddleOrderItem() : level->isHaveMiddleOrderItem(column, row),
                bottom);
    }
  }
  recycledListEntry = -1;
}

void DropControlV3::slantCell(int32_t column, int32_t row, std::ptrdiff_t at, bool hasMiddle,
                              int32_t& bottom) {
  if (hasMiddle && bottom == row) {
    bottom = row + 1;
    return;
  }
  if (at >= 0 ? isForbidStraightDropAt(at, column, row) : isForbidStraightDrop(column, row)) {
    checkSlantJourneyBetweenRow(column, row - 1, bottom);
    bottom = row + 1;
  } else if (level->ExistFenceThisRound &&
             level->checkItemFenceExist(column, row, MatchDefine::CoorDirection_Bottom)) {
    checkSlantJourneyBetweenRow(column, row - 1, bottom);
    bottom = hasMiddle ? row + 1 : row;
  } else if (hasMiddle) {
    bottom = row + 1;
  } else if (at >= 0) {
    const ChessboardStatus* status = level->statusAtIndex(at);
    if (destinationMarks[static_cast<std::size_t>(at)] != 0 || spawnerAt(column, row) != nullptr ||
        (status != nullptr && (status->forbidFill > 0 || status->waitSwallow > 0))) {
      bottom = row + 1;
    }
  } else if (isDestinationPos(column, row) || spawnerAt(column, row) != nullptr ||
             level->getExistStateAtColumnRow(column, row, ChessBoardState_ForbidFill) ||
             level->getExistStateAtColumnRow(column, row, ChessboardState_WaitSwallow)) {
    bottom = row + 1;
  }
  if (row == S_JourneyEndRow) checkSlantJourneyBetweenRow(column, row, bottom);
}

void DropControlV3::checkSlantJourneyBetweenRow(int32_t column, int32_t topRow, int32_t bottomRow) {
  if (topRow < bottomRow || bottomRow < S_JourneyStartRow || topRow > S_JourneyEndRow) return;
  for (int32_t row = topRow; row >= bottomRow; --row) {
    if (!isNeedFillColumnRow(column, row)) continue;
    const CoordinateInt target(column, row);
    for (const CoordinateInt& offset :
         {MatchDefine::CoorDirection_TopRight, MatchDefine::CoorDirection_TopLeft}) {
      const CoordinateInt source = target + offset;
      if (!MatchDataPool::isValidColumnRow(source.column, source.row) ||
          !isInJourneyRange(source.column, source.row)) {
        continue;
      }
      if (level->ExistFenceThisRound && isSlantBlockedByFences(source, target)) continue;
      ItemBase* item = level->getMidOrderItem(source.column, source.row, true);
      if (item == nullptr || !item->IsPieces || !isItemCanIntoJourney(item)) continue;
      ItemJourneyInfo* info = item->getJourneyInfo();
      if (info != nullptr && info->journeyState != JourneyState_None) {
        // Only a piece already standing in its destination may turn aside.
        if (item->getCell() != info->destinationCell) continue;
        if (info->destinationCell != target) updateItemJourneyDesination(item, target);
      } else {
        newItemPlanJourney(item, target, target, false);
      }
      return;
    }
  }
}

// ---------------------------------------------------------------------------------------------------
// Travelling

void DropControlV3::itemBeginJourney(ItemBase* item) {
  ItemJourneyInfo* info = item->getJourneyInfo();
  info->journeyState = JourneyState_Moving;
  item->setDropState(DropState_Dropping);
  const bool newCreate = newCreateNotAddToCBItemsDic.contains(item);
  item->setMoveDirection(newCreate ? MatchDefine::CoorDirection_Bottom : info->stationCell - item->getCell());
  item->MoveSpeed = startSpeedAt(info->stationCell.column, info->stationCell.row, newCreate);
  recordWillArriveItem(item, info);
}

void DropControlV3::updateItemsJourney(float dTime) {
  // Items recycled by another control since the last update give back what they held before the object
  // can be handed out again and planned anew.
  const auto recycled =
      std::remove_if(inJourneyItemList.begin(), inJourneyItemList.end(), [](ItemBase* item) {
        const ItemJourneyInfo* info = item->getJourneyInfo();
        return info == nullptr || info->journeyState == JourneyState_None;
      });
  if (recycled != inJourneyItemList.end()) {
    inJourneyItemList.erase(recycled, inJourneyItemList.end());
    releaseOrphanReservations();
  }
  // By station row, ties in list order. Each row is read once, and a list already in order, the usual
  // one, is left as it is. Else the rows lie within a few board rows, so a counting pass places each item
  // after those of lower rows and those of its own row before it in the list, the stable order, in two
  // walks of the list, whatever its length; rows wider apart than the kept counts are merge-sorted.
  journeyOrder.clear();
  bool inOrder = true;
  int32_t lowRow = 0;
  int32_t highRow = 0;
  for (ItemBase* item : inJourneyItemList) {
    const int32_t row = item->getJourneyInfo()->stationCell.row;
    if (journeyOrder.empty()) {
      lowRow = row;
      highRow = row;
    } else {
      inOrder = inOrder && !(row < journeyOrder.back().first);
      lowRow = std::min(lowRow, row);
      highRow = std::max(highRow, row);
    }
    journeyOrder.emplace_back(row, item);
  }
  if (!inOrder) {
    const auto rows = static_cast<uint64_t>(static_cast<int64_t>(highRow) - lowRow) + 1;
    if (rows < journeyRowStarts.capacity()) {
      journeyRowStarts.assign(static_cast<std::size_t>(rows) + 1, 0);
      for (const auto& entry : journeyOrder)
        ++journeyRowStarts[static_cast<std::size_t>(entry.first - lowRow) + 1];
      for (std::size_t r = 1; r < journeyRowStarts.size(); ++r)
        journeyRowStarts[r] += journeyRowStarts[r - 1];
      for (const auto& entry : journeyOrder)
        inJourneyItemList[journeyRowStarts[static_cast<std::size_t>(entry.first - lowRow)]++] = entry.second;
    } else {
      stableMergeSort(journeyOrder, journeyOrderBuffer,
                      [](const std::pair<int32_t, ItemBase*>& a, const std::pair<int32_t, ItemBase*>& b) {
                        return a.first < b.first;
                      });
      for (std::size_t i = 0; i < journeyOrder.size(); ++i) inJourneyItemList[i] = journeyOrder[i].second;
    }
  }
  for (std::size_t i = 0; i < inJourneyItemList.size(); ++i) {
    ItemBase* item = inJourneyItemList[i];
    ItemJourneyInfo* info = item->getJourneyInfo();
    updateJourneyItemMaxRow(item->Column, item->Row);
    if (info->journeyState == JourneyState_None || info->journeyState == JourneyState_Over) continue;
    if (!item->isMatchStateNone()) {
      info->journeyState = JourneyState_Over;
      continue;
    }
    const int32_t width = widthOf(item);
    if (info->journeyState == JourneyState_Init) {
      if (item->BeInSwapping || item->isMoveLocked() || level->isGlobalDropLocked() ||
          !isItemCanIntoJourney(item)) {
        info->journeyState = JourneyState_Over;
        continue;
      }
      bool blocked = false;
      bool wait = false;
      for (int32_t k = 0; k < width && !blocked; ++k) {
        const CoordinateInt cell = info->stationCell + CoordinateInt(k, 0);
        if (level->getExistStateAtColumnRow(cell.column, cell.row, ChessBoardState_ForbidFill) ||
            level->getExistStateAtColumnRow(cell.column, cell.row, ChessboardState_WaitSwallow)) {
          blocked = true;
          break;
        }
        ItemBase* occupant = rootOf(level->getMidOrderItem(cell.column, cell.row, true));
        if (occupant == nullptr || occupant == item) continue;
        if (isInJourney(occupant)) {
          wait = true;
        } else {
          blocked = true;
        }
      }
      if (!blocked && info->stationCell.column == item->Column && isPortalEntry(item->Column, item->Row) &&
          !checkTransmitNeedMoreItemPass(item->Column, item->Row, info->destinationCell.row, width)) {
        blocked = true;
      }
      if (blocked) {
        info->journeyState = JourneyState_Over;
        continue;
      }
      if (wait) continue;
      itemBeginJourney(item);
    }
    updateMovingJourney(item, info, dTime);
  }
}

void DropControlV3::updateMovingJourney(ItemBase* item, ItemJourneyInfo* info, float dTime) {
  const int32_t width = widthOf(item);
  if (!info->arriveStationCell) {
    // Taken off the board by another control: the journey has nothing left to carry. An item not yet on
    // the board is in no cell; both reads only read, the cell first.
    if (item->isMoveLocked() || (level->getMidOrderItem(item->Column, item->Row, true) != item &&
                                 !newCreateNotAddToCBItemsDic.contains(item))) {
      info->journeyState = JourneyState_Over;
      return;
    }
    if (isStationRowBlocked(info->stationCell, width)) {
      item->MoveSpeed = MatchConfig::Cof_VerticalDropSpeedStart;
      return;
    }
  }
  const MatchVec2 remembered = item->CurrentPos;
  if (!info->arriveStationPos) updateItemJourneyMoving(item, dTime);
  if (!info->arriveStationCell) {
    const MatchVec2 point = level->pointForColumnRow(info->stationCell.column, info->stationCell.row);
    if (info->moveToStationCount > kStationEntrySteps ||
        item->CurrentPos.y <= point.y + kStationEntryHeight * MatchConfig::Cof_TileHeight) {
      if (tryMoveItemDataIntoStationCell(item, info)) {
        info->arriveStationCell = true;
        clearWillArriveItem(item, info);
      } else {
        item->CurrentPos = remembered;
        --info->moveToStationCount;
      }
    }
  }
  if (info->arriveStationCell && !info->arriveStationPos) checkMovingArriveStationPos(item, info);
  if (info->arriveStationCell && info->arriveStationPos) checkItemNewStationCell(item, info);
  syncPartPositions(item);
}

void DropControlV3::updateItemJourneyMoving(ItemBase* item, float dTime) {
  moveDrawnPosition(item, dTime, true);
  ++item->getJourneyInfo()->moveToStationCount;
}

bool DropControlV3::tryMoveItemDataIntoStationCell(ItemBase* item, ItemJourneyInfo* info) {
  const int32_t width = widthOf(item);
  for (int32_t k = 0; k < width; ++k) {
    const CoordinateInt cell = info->stationCell + CoordinateInt(k, 0);
    const MatchItem* stack = level->getMatchItemSafe(cell.column, cell.row);
    if (stack == nullptr) {
      info->journeyState = JourneyState_Over;
      return false;
    }
    ItemBase* occupant = rootOf(stack->getMidOrderItem());
    if (occupant == nullptr || occupant == item) continue;
    // Behind an item that is leaving, wait; an item at rest would never make room. Out of a hole cell
    // the item waits in it for room below instead.
    if (!isInJourney(occupant)) {
      if (!newCreateNotAddToCBItemsDic.contains(item) && standsInHoleCell(item)) {
        waitInHoleCell(item, info);
      } else {
        info->journeyState = JourneyState_Over;
      }
    }
    return false;
  }
  if (!newCreateNotAddToCBItemsDic.erase(item)) {
    forEachPart(item, [&](ItemBase* part, CoordinateInt) {
      if (MatchItem* stack = level->getMatchItemSafe(part->Column, part->Row);
          stack != nullptr && stack->getMidOrderItem() == part) {
        stack->setMidOrderItem(nullptr);
      }
    });
  }
  forEachPart(item, [&](ItemBase* part, CoordinateInt offset) {
    const CoordinateInt cell = info->stationCell + offset;
    level->setMidOrderItem(cell.column, cell.row, part);
    part->setColumnRow(cell.column, cell.row);
  });
  return true;
}

void DropControlV3::checkMovingArriveStationPos(ItemBase* item, ItemJourneyInfo* info) const {
  const MatchVec2 point = level->pointForColumnRow(info->stationCell.column, info->stationCell.row);
  const CoordinateInt direction = item->MoveDirection();
  const MatchVec2& pos = item->CurrentPos;
  const bool reached = (direction.column > 0 && pos.x >= point.x) ||
                       (direction.column < 0 && pos.x <= point.x) ||
                       (direction.row > 0 && pos.y >= point.y) || (direction.row < 0 && pos.y <= point.y);
  if (reached) info->arriveStationPos = true;
}

void DropControlV3::checkItemNewStationCell(ItemBase* item, ItemJourneyInfo* info) {
  // A hole cell is never where a journey ends: the item waits there, its own cell reserved, until the
  // straight search finds it room below.
  const bool inHole = standsInHoleCell(item);
  if (info->stationCell == info->destinationCell || level->isGlobalDropLocked() || item->isMoveLocked()) {
    if (inHole) {
      waitInHoleCell(item, info);
    } else {
      info->journeyState = JourneyState_Over;
    }
    return;
  }
  const CoordinateInt station = info->stationCell;
  const CoordinateInt toward = info->destinationCell - station;
  const CoordinateInt step(signOf(toward.column), signOf(toward.row));
  const CoordinateInt next = station + step;
  const int32_t width = widthOf(item);
  if (next.column == station.column && isPortalEntry(station.column, station.row) &&
      !checkTransmitNeedMoreItemPass(station.column, station.row, info->destinationCell.row, width)) {
    info->journeyState = JourneyState_Over;
    return;
  }
  const MatchVec2 stationPoint = level->pointForColumnRow(station.column, station.row);
  for (int32_t k = 0; k < width; ++k) {
    const CoordinateInt cell = next + CoordinateInt(k, 0);
    if (!MatchDataPool::isValidColumnRow(cell.column, cell.row) ||
        level->getExistStateAtColumnRow(cell.column, cell.row, ChessBoardState_ForbidFill) ||
        level->getExistStateAtColumnRow(cell.column, cell.row, ChessboardState_WaitSwallow)) {
      if (inHole) {
        waitInHoleCell(item, info);
      } else {
        info->journeyState = JourneyState_Over;
      }
      return;
    }
    ItemBase* occupant = rootOf(level->getMidOrderItem(cell.column, cell.row, true));
    if (occupant == nullptr || occupant == item) continue;
    const ItemJourneyInfo* ahead = occupant->getJourneyInfo();
    if (ahead != nullptr && ahead->journeyState == JourneyState_Moving) {
      // Follow the item ahead at its speed.
      item->CurrentPos = stationPoint;
      item->MoveSpeed = occupant->MoveSpeed;
    } else if (inHole) {
      waitInHoleCell(item, info);
    } else {
      info->journeyState = JourneyState_Over;
    }
    return;
  }
  // A turn starts from the centre of the station.
  if (step != item->MoveDirection()) item->CurrentPos = stationPoint;
  item->setMoveDirection(step);
  item->IsDropFromOut = false;
  info->stationCell = next;
  info->arriveStationCell = false;
  info->arriveStationPos = false;
  info->moveToStationCount = 0;
  recordWillArriveItem(item, info);
  if (ItemPiecesCreate* spawner = spawnerAt(station.column, station.row))
    spawner->InitMoveSpeed = item->MoveSpeed;
}

bool DropControlV3::standsInHoleCell(ItemBase* root) const {
  bool hole = false;
  forEachPart(root, [&](ItemBase* part, CoordinateInt) {
    hole = hole || !level->isExistTile(part->Column, part->Row);
  });
  // An item not yet on the board stands in no cell; both tests only read, the usual answer first.
  return hole && !newCreateNotAddToCBItemsDic.contains(root);
}

void DropControlV3::waitInHoleCell(ItemBase* item, ItemJourneyInfo* info) {
  const CoordinateInt here = item->getCell();
  if (info->stationCell != here) {
    clearWillArriveItem(item, info);
    info->stationCell = here;
  }
  info->arriveStationCell = true;
  info->arriveStationPos = true;
  info->moveToStationCount = 0;
  item->CurrentPos = level->pointForColumnRow(here.column, here.row);
  item->MoveSpeed = MatchConfig::Cof_VerticalDropSpeedStart;
  // Its own cell held, its old destination free for whatever now stands in its way.
  if (info->destinationCell != here) updateItemJourneyDesination(item, here);
}

void DropControlV3::syncPartPositions(ItemBase* root) const {
  ItemMultiLink* multi = asMultiLink(root);
  if (multi == nullptr) return;
  const MatchVec2 rootPoint = level->pointForColumnRow(root->Column, root->Row);
  for (ItemMultiLink* part : multi->getAllObject()) {
    if (part == root) continue;
    const CoordinateInt cell = root->getCell() + part->OffsetCell;
    part->CurrentPos = root->CurrentPos + (level->pointForColumnRow(cell.column, cell.row) - rootPoint);
  }
}

// ---------------------------------------------------------------------------------------------------
// Landing

void DropControlV3::placeOrDropOffBoardItem(ItemBase* item, ItemJourneyInfo* info) {
  newCreateNotAddToCBItemsDic.erase(item);
  const CoordinateInt cell = info->stationCell;
  const MatchItem* stack = level->getMatchItemSafe(cell.column, cell.row);
  if (stack != nullptr && stack->getMidOrderItem() == nullptr && asMultiLink(item) == nullptr) {
    level->setMidOrderItem(cell.column, cell.row, item);
    item->setColumnRow(cell.column, cell.row);
    item->CurrentPos = level->pointForColumnRow(cell.column, cell.row);
    return;
  }
  level->removeElementTypeRecord(item);
  level->removeElementIdRecord(item);
  info->reset();
  // It waits at its spawner and comes first once the cell is free: a handed-over item or a charged
  // collectable must not be lost.
  if (ItemPiecesCreate* spawner = spawnerAt(cell.column, cell.row)) {
    spawner->addLastZoneNeedDropItems(item);
  } else if (auto* pieces = dynamic_cast<Pieces*>(item)) {
    level->despawnPieces(pieces);
  }
}

void DropControlV3::releaseOrphanReservations() {
  for (auto& entry : destinationPosDic) {
    if (!entry.second) continue;
    const CoordinateInt cell = MatchDataPool::getDecodeCoor(entry.first);
    bool held = false;
    for (ItemBase* item : inJourneyItemList) {
      const ItemJourneyInfo* info = item->getJourneyInfo();
      if (info == nullptr || info->journeyState == JourneyState_None) continue;
      forEachPart(item, [&](ItemBase*, CoordinateInt offset) {
        held = held || info->destinationCell + offset == cell;
      });
    }
    if (held) continue;
    entry.second = false;
    markDestination(cell, false);
    if (MatchTile* tile = level->getTileSafe(cell.column, cell.row)) tile->IsItemMoveDestination = false;
  }
  for (int32_t column = 0; column < level->gridColumns(); ++column) {
    for (int32_t row = 0; row < level->gridRows(); ++row) {
      ItemBase* marked = level->getWillArriveItem(column, row, true);
      if (marked != nullptr && !isInJourney(rootOf(marked))) level->setWillArriveItem(column, row, nullptr);
    }
  }
}

void DropControlV3::checkItemJourneyDestory() {
  happendMoveList.clear();
  // The kept entries are moved up to kept as the walk goes, in order; the list is cut to them at the end.
  // Only releaseOrphanReservations reads the list meanwhile, so before it the gap is closed, leaving the
  // list as erasing each ended entry at once would.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < inJourneyItemList.size();) {
    ItemBase* item = inJourneyItemList[i++];
    ItemJourneyInfo* info = item->getJourneyInfo();
    const bool matched = !item->isMatchStateNone();
    if (info == nullptr || info->journeyState == JourneyState_None) {
      // The item was recycled by another control while travelling: what it held is found by cell.
      inJourneyItemList.erase(inJourneyItemList.begin() + static_cast<std::ptrdiff_t>(kept),
                              inJourneyItemList.begin() + static_cast<std::ptrdiff_t>(i));
      i = kept;
      releaseOrphanReservations();
      continue;
    }
    if (info->journeyState == JourneyState_Over) {
      releaseJourney(item, info);
      if (newCreateNotAddToCBItemsDic.contains(item)) {
        placeOrDropOffBoardItem(item, info);
        if (info->journeyState == JourneyState_None) continue;  // gone from the level
      }
      if (!matched) happendMoveList.push_back(item);
      item->IsDropFromOut = false;
      if (info->arriveStationPos) {
        item->CurrentPos = level->pointForColumnRow(info->stationCell.column, info->stationCell.row);
      }
      info->reset();
      settleLandedItem(item, matched);
      syncPartPositions(item);
      continue;
    }
    if (!matched && info->journeyState != JourneyState_Init) happendMoveList.push_back(item);
    inJourneyItemList[kept++] = item;
  }
  inJourneyItemList.resize(kept);
  if (!happendMoveList.empty()) MsgFactory::NewMsgItemDrop(&happendMoveList)->Post();
  happendMoveList.clear();
}

}  // namespace MatchThree
