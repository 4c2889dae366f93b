/*
 * Puts items on the board and keeps two views of them in step: the stack of each cell, which says
 * what lies where, and the records by type and by identifier, which answer counts and lookups. An
 * item is normally created, placed with addItemToCB and then recorded; placing alone does not make
 * it countable. Items find their stack again through their own Column and Row, so those fields
 * must change together with the stacks. Items spanning several cells are handled through their
 * linked parts, each at an offset from the anchor cell. Moves and swaps leave the records alone,
 * since these hold pointers and not cells.
 */
#include <algorithm>
#include <stdexcept>
#include <string>

#include "MatchThree/Model/Items/ItemMultiLink.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchDefine.h"

namespace MatchThree {

namespace {

// Gives the linked view of an item only once its link is completed. Null therefore covers
// single-cell items and unfinished links, and the placing methods then handle the item as
// occupying one cell.
ItemMultiLink* asCompleteMultiLink(ItemBase* item) {
  if (item == nullptr || !item->IsMultiLinkItem) return nullptr;
  auto* multiLink = dynamic_cast<ItemMultiLink*>(item);
  return multiLink != nullptr && multiLink->IsLinkCompleted ? multiLink : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Pieces

Pieces* MatchDataPool::spawnPieces() {
  Pieces* pieces = objPoolPieces.spawn();
  // Runs on each spawn and not just at construction, because a pool can hand back an object that
  // was used before.
  pieces->setData();
  return pieces;
}

void MatchDataPool::despawnPieces(Pieces* pieces) { objPoolPieces.despawn(pieces); }

// The piece knows its cell and position afterwards but is in no stack and no record yet;
// addItemToCB and recordElement do that.
Pieces* MatchDataPool::createPieces(int32_t column, int32_t row, PiecesType piecesType,
                                    PiecesEffectType effectType, int32_t level) {
  Pieces* pieces = spawnPieces();
  pieces->PiecesType = piecesType;
  pieces->setColumnRow(column, row);
  pieces->changePiecesEffect(effectType);
  pieces->setItemLevel(level);
  pieces->setMatchState(MatchState_None);
  pieces->CurrentPos = pointForColumnRow(column, row);
  return pieces;
}

Pieces* MatchDataPool::createPiecesAddToCBAndRecord(int32_t column, int32_t row, PiecesType piecesType,
                                                    PiecesEffectType effectType, int32_t level) {
  Pieces* pieces = createPieces(column, row, piecesType, effectType, level);
  // A refused piece goes straight back to the pool, so a null result leaves the caller nothing to
  // clean up.
  if (!addItemToCB(pieces, column, row)) {
    despawnPieces(pieces);
    return nullptr;
  }
  recordElement(pieces);
  return pieces;
}

// ---------------------------------------------------------------------------------------------------
// Placing and indexing

ItemBase* MatchDataPool::getSlotOccupant(const ItemBase* item, int32_t column, int32_t row) const {
  // Finds what already holds the slot the item would take; for a linked item, the first blocked
  // part decides. Null can mean that the slot is free but also that the cell has no stack, which
  // is why canPlaceItem checks the stacks separately.
  if (item == nullptr) return nullptr;
  auto* multiLink = asCompleteMultiLink(const_cast<ItemBase*>(item));
  if (multiLink == nullptr) {
    const MatchItem* stack = getMatchItemSafe(column, row);
    return stack == nullptr ? nullptr : stack->getSlotOccupant(item);
  }
  for (const ItemMultiLink* part : multiLink->getAllObject()) {
    // Offsets are relative to the anchor: placing at column 4, row 2, a part with offset (1, 0) is
    // tested at column 5, row 2.
    const CoordinateInt target = CoordinateInt(column, row) + part->OffsetCell;
    const MatchItem* stack = getMatchItemSafe(target.column, target.row);
    if (ItemBase* occupant = stack == nullptr ? nullptr : stack->getSlotOccupant(part)) return occupant;
  }
  return nullptr;
}

// Both conditions are needed: each cell the item covers must have a stack, and none of the slots
// may be taken.
bool MatchDataPool::canPlaceItem(const ItemBase* item, int32_t column, int32_t row) const {
  if (item == nullptr) return false;
  auto* multiLink = asCompleteMultiLink(const_cast<ItemBase*>(item));
  if (multiLink == nullptr) {
    if (getMatchItemSafe(column, row) == nullptr) return false;
  } else {
    for (const ItemMultiLink* part : multiLink->getAllObject()) {
      const CoordinateInt target = CoordinateInt(column, row) + part->OffsetCell;
      if (getMatchItemSafe(target.column, target.row) == nullptr) return false;
    }
  }
  return getSlotOccupant(item, column, row) == nullptr;
}

bool MatchDataPool::isLayerSlotFree(int32_t column, int32_t row, OrderTypeEnum order) const {
  const MatchItem* stack = getMatchItemSafe(column, row);
  if (stack == nullptr) return false;
  // An element without a layer order competes for no slot, so an existing stack is enough.
  return order == OrderType_None || stack->getItemAtOrder(order) == nullptr;
}

bool MatchDataPool::canPlaceElement(MyElement element, int32_t column, int32_t row) const {
  const OrderTypeEnum order =
      element == Ele_Pieces ? OrderType_Middle : MatchDefine::getElementOrderType(element);
  return isLayerSlotFree(column, row, order);
}

bool MatchDataPool::addItemToCB(ItemBase* item, int32_t column, int32_t row) {
  if (item == nullptr) return false;
  if (asCompleteMultiLink(item) != nullptr) return addMultiLinkItemAtColumnRow(item, column, row);
  MatchItem* stack = stackAt(column, row);
  if (stack == nullptr) return false;
  // A taken slot is refused before the item is touched, so after this failure it still carries its
  // old cell and position.
  if (stack->getSlotOccupant(item) != nullptr) return false;
  // The cell is written along with placing, because takeItem, moveItemTo and deleteElement later
  // find the stack through Column and Row.
  item->setColumnRow(column, row);
  item->CurrentPos = pointForColumnRow(column, row);
  return stack->addItem(item);
}

bool MatchDataPool::addMultiLinkItemAtColumnRow(ItemBase* multiLinkItem, int32_t column, int32_t row) {
  auto* multiLink = dynamic_cast<ItemMultiLink*>(multiLinkItem);
  if (multiLink == nullptr) return false;
  const std::vector<ItemMultiLink*>& parts = multiLink->getAllObject();
  // Every part's cell and slot is checked before anything moves, so an item that does not fit is not
  // half placed.
  for (const ItemMultiLink* part : parts) {
    const CoordinateInt target = CoordinateInt(column, row) + part->OffsetCell;
    (void)cellIndex(target.column, target.row);
  }
  if (getSlotOccupant(multiLinkItem, column, row) != nullptr) return false;
  for (ItemMultiLink* part : parts) {
    const CoordinateInt target = CoordinateInt(column, row) + part->OffsetCell;
    MatchItem* stack = stackAt(target.column, target.row);
    if (stack == nullptr) continue;
    // Each part stores its own cell, not the anchor, so that a part can be found in the stack it
    // really lies in.
    part->setColumnRow(target.column, target.row);
    part->CurrentPos = pointForColumnRow(target.column, target.row);
    stack->addItem(part);
  }
  return true;
}

bool MatchDataPool::addItemToCBAndRecord(ItemBase* item, int32_t column, int32_t row) {
  if (!addItemToCB(item, column, row)) return false;
  recordElement(item);
  return true;
}

bool MatchDataPool::addItemsToCB(const std::vector<ItemBase*>& items, int32_t column, int32_t row) {
  bool all = true;
  // The call stands before the && so that the remaining items are still tried after one fails.
  // Items already placed stay placed, and false only says that at least one was refused.
  for (std::size_t i = 0; i < items.size(); ++i) all = addItemToCB(items[i], column, row) && all;
  return all;
}

void MatchDataPool::recordElement(ItemBase* item) {
  if (item == nullptr) return;
  // Linked items enter the records only when their link is completed, which keeps unfinished ones
  // out of the counts.
  if (item->IsMultiLinkItem && asCompleteMultiLink(item) == nullptr) return;
  recordElementByType(item);
  recordElementById(item);
}

void MatchDataPool::recordElementByType(ItemBase* item) {
  // Pieces have no type list, so getElementCount cannot count them; getPiecesCount walks the board
  // instead. They do get an identifier entry.
  if (item == nullptr || item->ElementType() == Ele_Pieces) return;
  std::unique_ptr<std::vector<ItemBase*>>& list = recordElementMap[item->ElementType()];
  // Indexing the map creates an empty pointer for a type seen for the first time, so the vector
  // has to be made before it is used.
  if (!list) list = std::make_unique<std::vector<ItemBase*>>();
  list->push_back(item);
}

void MatchDataPool::recordElementById(ItemBase* item) {
  if (item == nullptr) return;
  // A second item with the same identifier replaces the first entry. deleteElement allows for this
  // by comparing pointers before it erases.
  recordEleByIdDic[item->ObjUUID()] = item;
}

// ---------------------------------------------------------------------------------------------------
// Queries

int32_t MatchDataPool::getElementCount(MyElement elementType, bool multiLevel) const {
  const std::vector<ItemBase*>* list = getElementList(elementType);
  if (list == nullptr) return 0;
  // With multiLevel the levels are added up instead of the items: three items of levels 1, 2 and 3
  // count as 6 rather than 3. The sum is unsigned so that an overflow wraps instead of being
  // undefined.
  if (!multiLevel) return static_cast<int32_t>(list->size());
  uint32_t sum = 0;
  for (const ItemBase* item : *list) sum += static_cast<uint32_t>(item->ItemLevel());
  return static_cast<int32_t>(sum);
}

int32_t MatchDataPool::getElementCountInMatchZone(MyElement elementType, bool multiLevel) const {
  // Only an oversized board has recorded cells to filter out here; otherwise the plain count is
  // returned.
  if (!isOverSizeChessboard()) return getElementCount(elementType, multiLevel);
  const std::vector<ItemBase*>* list = getElementList(elementType);
  if (list == nullptr) return 0;
  uint32_t sum = 0;
  for (const ItemBase* item : *list) {
    if (!isMatchZoneColumnRow(item->Column, item->Row, true)) continue;
    sum += multiLevel ? static_cast<uint32_t>(item->ItemLevel()) : 1u;
  }
  return static_cast<int32_t>(sum);
}

// Stricter than getElementCountInMatchZone: the zone test applies whatever the board size, and the
// cell must also be valid for matching.
int32_t MatchDataPool::getElementCountInMatchValidZone(MyElement elementType, bool multiLevel) const {
  const std::vector<ItemBase*>* list = getElementList(elementType);
  if (list == nullptr) return 0;
  uint32_t sum = 0;
  for (const ItemBase* item : *list) {
    if (!isMatchZoneColumnRow(item->Column, item->Row, true)) continue;
    if (!isMatchValidAtColumnRow(item->Column, item->Row)) continue;
    sum += multiLevel ? static_cast<uint32_t>(item->ItemLevel()) : 1u;
  }
  return static_cast<int32_t>(sum);
}

bool MatchDataPool::checkElementExistInRecord(MyElement element) const {
  return getElementCount(element) > 0;
}

void MatchDataPool::getRecordedElementTypeList(std::vector<MyElement>& list) const {
  for (const auto& [type, items] : recordElementMap) {
    // Lists emptied by removals stay in the map, so a key alone does not prove that an element
    // exists. Types are appended, and what the caller's list already holds is kept.
    if (items && !items->empty()) list.push_back(type);
  }
}

int32_t MatchDataPool::getPiecesCount(PiecesType piecesType) const {
  int32_t count = 0;
  for (int32_t column = S_StartColumn; column <= S_EndColumn; ++column) {
    for (int32_t row = S_StartRow; row <= S_EndRow; ++row) {
      if (!isGridCell(column, row)) continue;
      const Pieces* pieces = getPieces(column, row);
      // Pieces already taking part in a match are left out, so the count covers only those still
      // at rest in that respect.
      if (pieces != nullptr && pieces->PiecesType == piecesType && pieces->MatchState() == MatchState_None)
        ++count;
    }
  }
  return count;
}

// Same rule as getPiecesCount, but over the match zone bounds instead of the whole board.
int32_t MatchDataPool::getPiecesCountInMatchZone(PiecesType piecesType) const {
  int32_t count = 0;
  for (int32_t column = MZ_StartColumn; column <= MZ_EndColumn; ++column) {
    for (int32_t row = MZ_StartRow; row <= MZ_EndRow; ++row) {
      if (!isGridCell(column, row)) continue;
      const Pieces* pieces = getPieces(column, row);
      if (pieces != nullptr && pieces->PiecesType == piecesType && pieces->MatchState() == MatchState_None)
        ++count;
    }
  }
  return count;
}

bool MatchDataPool::getCreateElementPossibleInGiftPieces(MyElement eleType) const {
  return std::any_of(
      giftRandomDataList.begin(), giftRandomDataList.end(),
      [eleType](const GiftPiecesRandomEle& e) { return e.type == eleType && e.probability > 0; });
}

// ---------------------------------------------------------------------------------------------------
// Index maintenance and sorting

void MatchDataPool::removeElementTypeRecord(ItemBase* item) {
  if (item == nullptr) return;
  std::vector<ItemBase*>* list = typeList(item->ElementType());
  if (list == nullptr) return;
  auto at = std::find(list->begin(), list->end(), item);
  // Erasing keeps the order of the other entries, so a list arranged by sortElementList stays
  // sorted.
  if (at != list->end()) list->erase(at);
}

void MatchDataPool::removeElementTypeRecordAtIndex(MyElement eleType, int32_t idx) {
  std::vector<ItemBase*>* list = typeList(eleType);
  if (list == nullptr) return;
  // A type without a list is ignored, but a bad index into an existing list throws. With 3
  // entries, the valid indexes are 0 to 2.
  if (idx < 0 || static_cast<std::size_t>(idx) >= list->size()) {
    throw std::out_of_range("element list index " + std::to_string(idx) + " is outside the list");
  }
  list->erase(list->begin() + idx);
}

void MatchDataPool::removeElementTypeRecordAll(MyElement eleType) {
  // Empties the list but keeps it for reuse. The items stay in their stacks and under their
  // identifiers.
  if (std::vector<ItemBase*>* list = typeList(eleType)) list->clear();
}

void MatchDataPool::removeElementIdRecord(ItemBase* item) {
  if (item != nullptr) recordEleByIdDic.erase(item->ObjUUID());
}

void MatchDataPool::sortElementList(MyElement elementType,
                                    const std::function<bool(ItemBase*, ItemBase*)>& sortFunc) {
  if (std::vector<ItemBase*>* list = typeList(elementType)) SortList(*list, sortFunc);
}

// ---------------------------------------------------------------------------------------------------
// Mutations

ItemBase* MatchDataPool::takeItem(ItemBase* item) {
  // Detaches the item from its stack and both records and hands it back still alive. To bring it
  // back into play, the caller must place and record it again.
  if (item == nullptr) return nullptr;
  if (MatchItem* stack = getMatchItemSafe(item->Column, item->Row)) stack->removeItem(item);
  removeElementTypeRecord(item);
  removeElementIdRecord(item);
  return item;
}

void MatchDataPool::moveItemToPending(ItemBase* item) {
  if (item == nullptr) return;
  // Only the type record goes: the item no longer counts as an element on the board but can still
  // be looked up by identifier.
  removeElementTypeRecord(item);
  if (MatchItem* stack = getMatchItemSafe(item->Column, item->Row)) stack->moveItemToPending(item);
  // The locks are raised only on items that can drop or swap at all, so whoever releases them
  // later has to apply the same conditions.
  if (item->getEnableDrop()) item->increaseDropLock();
  if (item->getEnableSwap()) item->increaseSwapLock();
}

bool MatchDataPool::moveItemTo(ItemBase* item, int32_t column, int32_t row) {
  if (item == nullptr) return false;
  // The target is checked before the item leaves its cell, so a bad target changes nothing.
  if (ItemMultiLink* multiLink = asCompleteMultiLink(item)) {
    for (const ItemMultiLink* part : multiLink->getAllObject()) {
      const CoordinateInt target = CoordinateInt(column, row) + part->OffsetCell;
      (void)cellIndex(target.column, target.row);
    }
  } else {
    (void)cellIndex(column, row);
  }
  if (getSlotOccupant(item, column, row) != nullptr) return false;
  // Must come before addItemToCB, which overwrites the Column and Row used here to find the old
  // stack. The records need no change, as they hold the item and not its cell.
  if (MatchItem* stack = getMatchItemSafe(item->Column, item->Row)) stack->removeItem(item);
  return addItemToCB(item, column, row);
}

// Overwrites the target's middle slot without looking at it, even with null when the source is
// empty. The caller has to make sure that nothing still needed lies there.
void MatchDataPool::moveMidOrderItem(int32_t sourceColumn, int32_t sourceRow, int32_t targetColumn,
                                     int32_t targetRow, bool updatePos) {
  MatchItem* source = stackAt(sourceColumn, sourceRow);
  MatchItem* target = stackAt(targetColumn, targetRow);
  if (source == nullptr || target == nullptr) return;
  ItemBase* item = source->getMidOrderItem();
  // A move onto the same cell keeps the item in its slot instead of emptying it.
  if (source != target) {
    target->setMidOrderItem(item);
    source->setMidOrderItem(nullptr);
  }
  if (item != nullptr) {
    item->setColumnRow(targetColumn, targetRow);
    // Without updatePos the item belongs to the new cell at once while CurrentPos stays where it
    // was.
    if (updatePos) item->CurrentPos = pointForColumnRow(targetColumn, targetRow);
  }
}

// The two tag bits work independently, so an item can leave its stack and stay in the type list,
// or the reverse. The identifier entry is dropped whatever the tag says, except for a linked part
// whose isReality() is false.
void MatchDataPool::deleteElement(ItemBase* item, int32_t delTag) {
  if (item == nullptr) return;
  if ((delTag & DelFromChessBoard) != 0) {
    if (MatchItem* stack = getMatchItemSafe(item->Column, item->Row)) stack->removeItem(item);
  }
  if ((delTag & DelFromTypeRecord) != 0) removeElementTypeRecord(item);
  bool isPart = false;
  if (item->IsMultiLinkItem) {
    auto* multiLink = dynamic_cast<ItemMultiLink*>(item);
    isPart = multiLink != nullptr && !multiLink->isReality();
  }
  if (!isPart) {
    // Only the indexed entry of this very item goes: another item under the same identifier stays.
    ItemBase** indexed = recordEleByIdDic.tryGet(item->ObjUUID());
    if (indexed != nullptr && *indexed == item) recordEleByIdDic.erase(item->ObjUUID());
  }
  // Stays last, because the steps above still read the item's cell, type and identifier. After
  // this the caller must not use the piece; other items are not released here.
  if (item->IsPieces) despawnPieces(static_cast<Pieces*>(item));  // only pieces set IsPieces
}

void MatchDataPool::performSwap(MatchSwap* swap) {
  if (swap == nullptr) return;
  // One side is empty, so the piece that exists moves to the other side's cell. With no piece at
  // all nothing happens, and the stored positions stay as they are.
  if (swap->swapWithEmptyTile) {
    if (swap->PiecesA != nullptr) {
      performSwap(swap->PiecesA, swap->posB);
    } else if (swap->PiecesB != nullptr) {
      performSwap(swap->PiecesB, swap->posA);
    } else {
      return;
    }
  } else {
    performSwap(swap->PiecesA, swap->PiecesB);
  }
  // The record's positions follow the pieces, so performing the same record a second time, with
  // the board otherwise unchanged, puts everything back.
  performSwap(swap->posA, swap->posB);
}

void MatchDataPool::performSwap(ItemBase* piecesA, ItemBase* piecesB) {
  if (piecesA == nullptr || piecesB == nullptr) return;
  // Both stacks are looked up and filled before the cells are exchanged, since the lookup depends
  // on the old Column and Row.
  MatchItem* stackA = stackAt(piecesA->Column, piecesA->Row);
  MatchItem* stackB = stackAt(piecesB->Column, piecesB->Row);
  if (stackA != nullptr) stackA->setMidOrderItem(piecesB);
  if (stackB != nullptr) stackB->setMidOrderItem(piecesA);
  const CoordinateInt cellA = piecesA->getCell();
  const CoordinateInt cellB = piecesB->getCell();
  piecesA->setColumnRow(cellB.column, cellB.row);
  piecesB->setColumnRow(cellA.column, cellA.row);
  // The positions are exchanged as they stand, not computed from the cells, so a piece that is off
  // its cell centre passes on that exact position.
  std::swap(piecesA->CurrentPos, piecesB->CurrentPos);
}

void MatchDataPool::performSwap(ItemBase* piecesA, const CoordinateInt& B) {
  if (piecesA == nullptr) return;
  // If the supposedly empty cell does hold a piece, this becomes a full swap, so that piece is not
  // overwritten.
  if (Pieces* other = getPieces(B.column, B.row)) {
    performSwap(piecesA, other);
    return;
  }
  MatchItem* target = stackAt(B.column, B.row);
  // The old slot is emptied while Column and Row still name the source cell; after the next line
  // the lookup would find the target instead.
  if (MatchItem* source = stackAt(piecesA->Column, piecesA->Row)) source->setMidOrderItem(nullptr);
  piecesA->setColumnRow(B.column, B.row);
  piecesA->CurrentPos = pointForColumnRow(B.column, B.row);
  if (target != nullptr) target->setMidOrderItem(piecesA);
}

void MatchDataPool::performSwap(CoordinateInt& A, CoordinateInt& B) { std::swap(A, B); }

bool MatchDataPool::isPiecesCouldSwap(ItemBase* pieces) const {
  // The item's own state is tested first: ability to swap, match, swap or drop in progress, and
  // locks. The tests of its cell follow, and a single failure is enough to refuse.
  if (pieces == nullptr || !pieces->getEnableSwap()) return false;
  if (pieces->MatchState() != MatchState_None || pieces->BeInSwapping ||
      pieces->DropState() != DropState_None) {
    return false;
  }
  if (pieces->isMoveLocked() || pieces->isSwapLocked()) return false;
  const int32_t column = pieces->Column;
  const int32_t row = pieces->Row;
  if (!isExistTile(column, row)) return false;
  // Only pieces set IsPieces.
  if (pieces->IsPieces && static_cast<const Pieces*>(pieces)->BeInCombining) return false;
  const ChessboardStatus* status = getChessboardStatus(column, row);
  if (status != nullptr && status->singleMatch > 0) return false;
  const MatchItem* stack = stackAt(column, row);
  // Another item in the same stack can forbid the swap even though the piece itself is free to
  // move.
  if (stack != nullptr && stack->isHaveForbidItemSwap(false)) return false;
  return isMatchValidAtColumnRow(column, row);
}

}  // namespace MatchThree
