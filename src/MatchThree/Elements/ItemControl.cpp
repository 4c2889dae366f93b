/*
 * Moves the items that do not simply drop: fly and ice box covers follow the item beneath them,
 * transfer boards pass cell contents around closed loops, and flies jump or split onto
 * neighbouring cells. setItemsBeforeStart links covers to their items and boards to their targets,
 * and update then realigns the covers on every tick. Board walks find their way backwards through
 * feederAtCell, which indexFeeders has to fill first. Flies marked NeedBreakDown are left out of
 * checkFlyJump and handled by checkFlyBreakDown, which clears the mark.
 */
#include "MatchThree/Elements/ItemControl.h"

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemCovers.h"
#include "MatchThree/Model/Items/ItemTransBoard.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

namespace {

// Higher rows first, then lower columns.
bool flyComesFirst(const ItemBase* a, const ItemBase* b) {
  if (a->Row != b->Row) return a->Row > b->Row;
  return a->Column < b->Column;
}

// The drawing of a board where its loop turns: named after the feeder's side, then the target's side.
struct CornerRow {
  DirectionTypeEnum feederSide;
  DirectionTypeEnum targetSide;
  CornerTypeEnum corner;
};
// Holds the eight pairs of sides at right angles. Opposite sides have no entry, so cornerFor
// answers Corner_None for them.
constexpr CornerRow kCorners[] = {
    {Direction_Right, Direction_Top, Corner_Right_Top},
    {Direction_Right, Direction_Down, Corner_Right_Down},
    {Direction_Down, Direction_Right, Corner_Down_Right},
    {Direction_Down, Direction_Left, Corner_Down_Left},
    {Direction_Left, Direction_Top, Corner_Left_Top},
    {Direction_Left, Direction_Down, Corner_Left_Down},
    {Direction_Top, Direction_Right, Corner_Top_Right},
    {Direction_Top, Direction_Left, Corner_Top_Left},
};

CornerTypeEnum cornerFor(DirectionTypeEnum feederSide, DirectionTypeEnum targetSide) {
  for (const CornerRow& row : kCorners) {
    if (row.feederSide == feederSide && row.targetSide == targetSide) return row.corner;
  }
  return Corner_None;
}

// Null stands both for an item that is no cover and for a cover without a link;
// updateItemAttachWithPieces then leaves the item alone.
const ItemBase* attachedItemOf(const ItemBase* item) {
  if (const auto* fly = dynamic_cast<const ItemFly*>(item)) return fly->AttachPieces;
  if (const auto* box = dynamic_cast<const ItemIceBox*>(item)) return box->AttachItem;
  return nullptr;
}

bool isCover(const ItemBase* item) {
  return item != nullptr && (item->ElementType() == Ele_Fly || item->ElementType() == Ele_IceBox);
}

}  // namespace

ItemControl::ItemControl(MatchDataPool* level) : BaseControl(level) {}

void ItemControl::reserveForLevel(std::size_t cells) {
  tempItemFlyList.reserve(cells);
  moveItemList.reserve(cells);
  heldTransList.reserve(MatchItem::OrderSlotCount);
  hopTransList.reserve(MatchItem::OrderSlotCount);
  feederAtCell.reserve(cells);
}

void ItemControl::update(float dTime) { handleItemsChangeAfterDrop(dTime); }

void ItemControl::setItemsBeforeStart() {
  setItemAttachWithPieces();
  processTransBoard();
}

// A fly links only to pieces in the middle slot, while an ice box links to whatever item is there.
// A cell without a stack clears the link.
void ItemControl::setItemAttachWithPieces() {
  if (const std::vector<ItemBase*>* flies = level->getElementList(Ele_Fly)) {
    for (std::size_t i = 0; i < flies->size(); ++i) {
      auto* fly = dynamic_cast<ItemFly*>((*flies)[i]);
      if (fly == nullptr) continue;
      const MatchItem* stack = level->getMatchItemSafe(fly->Column, fly->Row);
      fly->AttachPieces = stack == nullptr ? nullptr : stack->getMidOrderPieces();
    }
  }
  if (const std::vector<ItemBase*>* boxes = level->getElementList(Ele_IceBox)) {
    for (std::size_t i = 0; i < boxes->size(); ++i) {
      auto* box = dynamic_cast<ItemIceBox*>((*boxes)[i]);
      if (box == nullptr) continue;
      const MatchItem* stack = level->getMatchItemSafe(box->Column, box->Row);
      box->AttachItem = stack == nullptr ? nullptr : stack->getMidOrderItem();
    }
  }
}

// ---------------------------------------------------------------------------------------------------
// Covers following their items

void ItemControl::handleItemsChangeAfterDrop(float dTime) {
  (void)dTime;
  moveItemList.clear();
  for (const MyElement kind : {Ele_Fly, Ele_IceBox}) {
    const std::vector<ItemBase*>* items = level->getElementList(kind);
    if (items == nullptr) continue;
    for (std::size_t i = 0; i < items->size(); ++i) {
      ItemBase* item = (*items)[i];
      if (item == nullptr) continue;
      updateItemAttachWithPieces(item, true);
      moveItemList.push_back(item);
    }
  }
  const std::vector<ItemBase*>& copies = level->transmitCopyList;
  for (std::size_t i = 0; i < copies.size(); ++i) {
    ItemBase* copy = copies[i];
    // The copy list is filtered by kind, since only covers have an item to follow.
    if (!isCover(copy)) continue;
    updateItemAttachWithPieces(copy, false);
    moveItemList.push_back(copy);
  }
  // The list names every cover that was looked at, including those that stayed in their cell.
  if (!moveItemList.empty()) MsgFactory::NewMsgItemMove(&moveItemList)->Post();
}

void ItemControl::updateItemAttachWithPieces(ItemBase* item, bool onBoard) {
  if (!isCover(item)) return;
  const ItemBase* attached = attachedItemOf(item);
  if (attached == nullptr) return;
  // Portal copies stand in no cell; only their drawing follows.
  if (onBoard && (attached->Column != item->Column || attached->Row != item->Row)) {
    MatchItem* to = level->getMatchItemSafe(attached->Column, attached->Row);
    // The cover moves only onto the cell that really holds its item, and never over another cover: a
    // stale link or a taken slot leaves it where it is rather than dropping it off the board.
    const bool holdsAttached = to != nullptr && to->getMidOrderItem() == attached;
    const ItemBase* occupant = to == nullptr ? nullptr : to->getItemAtOrder(item->OrderType());
    if (holdsAttached && (occupant == nullptr || occupant == item)) {
      // The cover leaves its old stack while its Column and Row still name that cell; adding it
      // first could leave it in two stacks.
      if (MatchItem* from = level->getMatchItemSafe(item->Column, item->Row)) from->removeItem(item);
      level->addItemToCB(item, attached->Column, attached->Row);
    }
  }
  // The drawn position is copied even when the change of cell was refused or not needed, so the
  // cover stays over its item while that item is moving.
  item->CurrentPos = attached->CurrentPos;
}

// ---------------------------------------------------------------------------------------------------
// Transfer boards

void ItemControl::indexFeeders() {
  const int32_t columns = level->gridColumns();
  const int32_t rows = level->gridRows();
  const std::size_t cells = columns > 0 && rows > 0 ? static_cast<std::size_t>(columns) * rows : 0;
  // Sized and cleared on every call, so no feeder of an earlier layout survives.
  feederAtCell.assign(cells, nullptr);
  const std::vector<ItemBase*>* boards = level->getElementList(Ele_TransBoard);
  if (boards == nullptr) return;
  for (std::size_t i = 0; i < boards->size(); ++i) {
    auto* board = dynamic_cast<ItemTransBoard*>((*boards)[i]);
    if (board == nullptr) continue;
    const int32_t column = board->TransColumn;
    const int32_t row = board->TransRow;
    // A board whose target lies off the grid is left out of the index and feeds no cell.
    if (column < 0 || row < 0 || column >= columns || row >= rows) continue;
    // Cells are stored column by column: with 9 rows, column 2 and row 3 give index 2 * 9 + 3 =
    // 21.
    ItemTransBoard*& feeder = feederAtCell[static_cast<std::size_t>(column) * rows + row];
    // If two boards point at the same cell, the first in the list stays its feeder.
    if (feeder == nullptr) feeder = board;
  }
}

ItemTransBoard* ItemControl::getTransBoardWithTarget(int32_t column, int32_t row) const {
  const int32_t columns = level->gridColumns();
  const int32_t rows = level->gridRows();
  if (column < 0 || row < 0 || column >= columns || row >= rows) return nullptr;
  const std::size_t index = static_cast<std::size_t>(column) * rows + row;
  // The size check also covers a lookup made before indexFeeders has run, which gives null.
  return index < feederAtCell.size() ? feederAtCell[index] : nullptr;
}

// Works out the links and drawing of each board once: its feeder learns its target board, a jump
// to a cell that is not adjacent is flagged as long distance, and a turn gets its corner type.
void ItemControl::processTransBoard() {
  const std::vector<ItemBase*>* boards = level->getElementList(Ele_TransBoard);
  if (boards == nullptr || boards->empty()) return;
  indexFeeders();
  for (std::size_t i = 0; i < boards->size(); ++i) {
    auto* board = dynamic_cast<ItemTransBoard*>((*boards)[i]);
    if (board == nullptr) continue;
    ItemTransBoard* feeder = getTransBoardWithTarget(board->Column, board->Row);
    if (feeder != nullptr) feeder->TargetTransBoard = board;
    const CoordinateInt cell(board->Column, board->Row);
    const CoordinateInt target(board->TransColumn, board->TransRow);
    if (!MatchDataPool::checkTwoPosAdjacent(cell, target)) {
      board->TransLongDistance = true;
      continue;
    }
    if (feeder == nullptr) continue;
    const CoordinateInt from(feeder->Column, feeder->Row);
    if (!MatchDataPool::checkTwoPosAdjacent(from, cell)) continue;
    // A feeder at (1,2) and a target at (3,2) share a row, so the board at (2,2) needs no corner.
    // With the target at (2,3) the feeder is on the left and the target on top, which gives
    // Corner_Left_Top.
    if (from.column == target.column || from.row == target.row) continue;  // straight through
    const CornerTypeEnum corner = cornerFor(MatchDataPool::getDirectionWithTwoPos(cell, from),
                                            MatchDataPool::getDirectionWithTwoPos(cell, target));
    if (corner != Corner_None) board->CornerType = corner;
  }
}

// Runs one rotation of all boards. HadTransOver marks the boards already dealt with, so each loop
// turns once. The result says whether there are boards, not whether contents moved.
bool ItemControl::checkTransBoard() {
  const std::vector<ItemBase*>* boards = level->getElementList(Ele_TransBoard);
  if (boards == nullptr || boards->empty()) return false;
  indexFeeders();
  // By index: a walk only marks boards, so the first unmarked board is always further on.
  for (std::size_t i = 0; i < boards->size(); ++i) {
    auto* board = dynamic_cast<ItemTransBoard*>((*boards)[i]);
    if (board != nullptr && !board->HadTransOver) transBoardRunWithFixedBoard(board);
  }
  // The marks are cleared only after all walks are done, ready for the next rotation.
  for (std::size_t i = 0; i < boards->size(); ++i) {
    if (auto* board = dynamic_cast<ItemTransBoard*>((*boards)[i])) board->HadTransOver = false;
  }
  return true;
}

bool ItemControl::isClosedLoop(const ItemTransBoard* firstBoard, std::size_t boardCount) const {
  const ItemTransBoard* current = firstBoard;
  // Four boards in a loop lead back to the first on the fourth step, so the number of boards is
  // enough for any loop and ends a walk that never returns.
  for (std::size_t steps = 0; steps < boardCount; ++steps) {
    const ItemTransBoard* feeder = getTransBoardWithTarget(current->Column, current->Row);
    // This test must come before the mark test, because the caller has already marked the first
    // board.
    if (feeder == firstBoard) return true;
    if (feeder == nullptr || feeder->HadTransOver) return false;
    current = feeder;
  }
  return false;
}

void ItemControl::transBoardRunWithFixedBoard(ItemTransBoard* firstBoard) {
  const std::vector<ItemBase*>* boards = level->getElementList(Ele_TransBoard);
  const std::size_t boardCount = boards == nullptr ? 0 : boards->size();
  // Marking the first board up front is what stops the walks below when they come round to it.
  firstBoard->HadTransOver = true;
  if (!isClosedLoop(firstBoard, boardCount)) {
    // A chain that does not close keeps its contents; its boards are done for this rotation.
    ItemTransBoard* current = firstBoard;
    for (;;) {
      ItemTransBoard* feeder = getTransBoardWithTarget(current->Column, current->Row);
      if (feeder == nullptr || feeder->HadTransOver) return;
      feeder->HadTransOver = true;
      current = feeder;
    }
  }

  MatchItem* firstStack = level->getMatchItemSafe(firstBoard->Column, firstBoard->Row);
  heldTransList.clear();
  // The first cell's contents are set aside, which frees that cell for its feeder's items. They
  // are put down again after the loop, in the last cell emptied.
  if (firstStack != nullptr) firstStack->removeAwayWithTransBoard(heldTransList);
  // Against the direction of travel: every cell is emptied before it is filled.
  ItemTransBoard* to = firstBoard;
  // For A to B to C to A, starting at A: the contents of C go to A, those of B go to C, and the
  // walk stops at B because its feeder A is marked. The held contents of A then go to B.
  for (;;) {
    ItemTransBoard* feeder = getTransBoardWithTarget(to->Column, to->Row);
    if (feeder == nullptr || feeder->HadTransOver) break;
    feeder->HadTransOver = true;
    hopTransList.clear();
    if (MatchItem* stack = level->getMatchItemSafe(feeder->Column, feeder->Row)) {
      stack->removeAwayWithTransBoard(hopTransList);
    }
    level->addItemsToCB(hopTransList, to->Column, to->Row);
    MsgFactory::NewMsgItemTransBoard(feeder, to, &hopTransList)->Post();
    hopTransList.clear();
    to = feeder;
  }
  // Here to is the board that the first board feeds, and its cell was emptied by the last hop.
  level->addItemsToCB(heldTransList, to->Column, to->Row);
  MsgFactory::NewMsgItemTransBoard(firstBoard, to, &heldTransList)->Post();
  heldTransList.clear();
}

// ---------------------------------------------------------------------------------------------------
// Flies

void ItemControl::sortFlyIndex() { level->sortElementList(Ele_Fly, flyComesFirst); }

// A fly may land only on a valid cell of the match zone with normal or colour pieces in the middle
// and nothing in the two slots above.
bool ItemControl::checkFlyEnableAtColumnRow(int32_t column, int32_t row) const {
  if (!level->isMatchZoneColumnRow(column, row, true) || !level->isMatchValidAtColumnRow(column, row)) {
    return false;
  }
  const MatchItem* stack = level->getMatchItemSafe(column, row);
  if (stack == nullptr) return false;
  const Pieces* pieces = stack->getMidOrderPieces();
  if (pieces == nullptr || !pieces->isNormalOrColorPieces()) return false;
  return stack->getItemAtOrder(OrderType_High) == nullptr && stack->getItemAtOrder(OrderType_Top) == nullptr;
}

// Picks at random among the up to four neighbours that can take a fly. When it returns false the
// outputs are 0 and 0, which could also name a real cell, so callers must check the result.
bool ItemControl::randomGetFlyEnbaleToPos(const ItemFly* fly, int32_t& outColumn, int32_t& outRow) {
  // Above, below, left, right.
  static constexpr int32_t kSteps[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  int32_t found[4][2] = {};
  int32_t count = 0;
  for (const auto& step : kSteps) {
    const int32_t column = fly->Column + step[0];
    const int32_t row = fly->Row + step[1];
    if (!checkFlyEnableAtColumnRow(column, row)) continue;
    // Accepted neighbours are packed from the front: if only above and right are free, they take
    // entries 0 and 1 and the draw is between those two.
    found[count][0] = column;
    found[count][1] = row;
    ++count;
  }
  outColumn = 0;
  outRow = 0;
  if (count == 0) return false;
  const int32_t pick = MatchDataPool::RandomInt(0, count - 1);
  if (pick < 0 || pick >= count) return false;
  outColumn = found[pick][0];
  outRow = found[pick][1];
  return true;
}

bool ItemControl::checkFlyJump() {
  const std::vector<ItemBase*>* flies = level->getElementList(Ele_Fly);
  if (flies == nullptr || flies->empty()) return false;
  // Sorting comes before the loop because each jump changes the board, so the order decides which
  // fly chooses its cell first.
  sortFlyIndex();
  tempItemFlyList.clear();
  for (std::size_t i = 0; i < flies->size(); ++i) {
    auto* fly = dynamic_cast<ItemFly*>((*flies)[i]);
    if (fly == nullptr) continue;
    if (!level->isMatchZoneColumnRow(fly->Column, fly->Row, true) ||
        !level->isMatchValidAtColumnRow(fly->Column, fly->Row) || fly->NeedBreakDown) {
      continue;
    }
    int32_t column = 0;
    int32_t row = 0;
    if (!randomGetFlyEnbaleToPos(fly, column, row)) continue;
    if (MatchItem* from = level->getMatchItemSafe(fly->Column, fly->Row)) from->removeItem(fly);
    level->addItemToCB(fly, column, row);
    // Without the new link, the next updateItemAttachWithPieces would pull the fly back to the
    // pieces it just left.
    fly->AttachPieces = level->getPieces(column, row);
    tempItemFlyList.push_back(fly);
  }
  if (tempItemFlyList.empty()) return false;
  MsgFactory::NewMsgItemFlyJump(&tempItemFlyList)->Post();
  return true;
}

bool ItemControl::checkFlyBreakDown() {
  const std::vector<ItemBase*>* flies = level->getElementList(Ele_Fly);
  if (flies == nullptr || flies->empty()) return false;
  // Marked flies are copied to a separate list first, so flies created below are not visited in
  // this pass.
  tempItemFlyList.clear();
  for (std::size_t i = 0; i < flies->size(); ++i) {
    auto* fly = dynamic_cast<ItemFly*>((*flies)[i]);
    if (fly != nullptr && fly->NeedBreakDown) tempItemFlyList.push_back(fly);
  }
  if (tempItemFlyList.empty()) return false;
  MatchDataPool::SortList(tempItemFlyList, flyComesFirst);
  // By index: new flies join the type index, not this list.
  for (std::size_t i = 0; i < tempItemFlyList.size(); ++i) {
    ItemFly* fly = tempItemFlyList[i];
    int32_t column = 0;
    int32_t row = 0;
    ItemFly* newFly = nullptr;
    // With no free neighbour newFly stays null. The old fly still loses its level and its mark,
    // and the message is posted with the null.
    if (randomGetFlyEnbaleToPos(fly, column, row)) {
      newFly =
          dynamic_cast<ItemFly*>(level->createElementAddToCBAndRecord(column, row, Ele_Fly, 1, 0, 0, 0, 0));
    }
    // A marked fly stands above level 1; the floor keeps a wrongly marked one on the board.
    const int32_t levelNow = fly->ItemLevel();
    // A fly at level 3 goes down to 2, while the fly it sends out starts at level 1.
    if (levelNow > 1) fly->setItemLevel(levelNow - 1);
    fly->NeedBreakDown = false;
    MsgFactory::NewMsgItemFlyBreakDown(fly, newFly)->Post();
  }
  return true;
}

}  // namespace MatchThree
