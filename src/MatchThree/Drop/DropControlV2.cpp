/*
 * Moves items through the board cell by cell, refills it at spawners and draws pieces passing
 * through portals. An item changes its grid cell first, and its drawn position catches up over
 * later updates. ArriveTargetPos says it has caught up: the movement step sets it, a further step
 * to the next cell clears it, and checkPiecesOverMove turns what is left into landings, so the
 * order of calls in update matters. Cells just left may be held by ForbidFill counters, each
 * paired with an entry in movePosLockList.
 */
#include "MatchThree/Drop/DropControlV2.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemCovers.h"
#include "MatchThree/Model/Items/ItemGummy.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"
#include "MatchThree/Model/Items/ItemPiecesCreate.h"
#include "MatchThree/Model/Items/ItemTransmit.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchDefine.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/MatchTile.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

namespace {

// Share of the latest step by which an item may fall short and still count as arrived. With a step
// of 10 the tolerance is 4, so an item 3 short has arrived and one 5 short has not.
constexpr float kArriveTolerance = 0.4f;
// Delays the follower of an item that starts from rest, so a resting column loosens one item after
// another. With updates of 0.016 s the lock goes 0.029, 0.013, -0.003 and opens on the third.
constexpr float kStartMoveLockTime = 0.045f;
constexpr float kSpawnerPassLockTime = 0.03f;
// A lock opens once this little is left, which keeps a tiny remainder from costing a whole extra
// update.
constexpr float kLockReleaseTime = 0.005f;

// A missing tile gives (0, 0), which the slant pass rejects as a source because its product with
// any offset is 0 and not -1.
CoordinateInt flowOf(const MatchDataPool* level, CoordinateInt cell) {
  const MatchTile* tile = level->getTileSafe(cell.column, cell.row);
  return tile == nullptr ? CoordinateInt(0, 0) : tile->TileDirection;
}

// A spawner is unlayered: a cell without unlayered items has none.
const bool kSpawnerUnlayered = MatchDefine::getElementOrderType(Ele_ItemExit) == OrderType_None;

// Tells the copied items in transmitCopyList from their covers, which are not stepped by
// themselves but leave together with the item they are attached to.
bool isMiddleDropItem(const ItemBase* item) {
  return item->getEnableDrop() && item->OrderType() == OrderType_Middle;
}

}  // namespace

DropControlV2::DropControlV2(MatchDataPool* level) : DropControlBase(level) { DropVersionCode = 2; }

// The moving list holds plain item pointers that the next update would dereference, so entries
// from an earlier run must be gone before play starts.
void DropControlV2::initData() {
  DropControlBase::initData();
  recordMovingList.clear();
  movePosLockList.clear();
}

// Sets capacity only, so that the lists need not allocate during play; a list that outgrows its
// estimate still works.
void DropControlV2::reserveForLevel(std::size_t cells) {
  DropControlBase::reserveForLevel(cells);
  recordMovingList.reserve(cells);
  // A cell may be held by a start lock and a spawner pass at once.
  movePosLockList.reserve(2 * cells);
  // The moving items and the portal copies with their covers.
  reportList.reserve(2 * cells);
  lineCellAt.reserve(cells);
  indexedCells.reserve(cells);
  indexedLineEnds.reserve(cells);
  lineFilledAt.reserve(cells);
  const std::vector<ItemBase*>* spawners = level->getElementList(Ele_ItemExit);
  createList.reserve(spawners == nullptr ? 1 : spawners->size());
}

void DropControlV2::update(float dTime) {
  updateMovePosUnlock(dTime);
  updatePiecesMove(dTime);
  updateTransmitCopyPiecesMove();
  if (GameDirector::hasInstance()) GameDirector::getInstance()->updatePiecesMoveComplete();
  // A global lock stops new steps only. Items already between cells keep moving above and land
  // below, and one that arrives during the lock comes to rest where it is.
  if (!level->isGlobalDropLocked()) {
    // Blocks go before single items because a block needs its whole row below open at once; a
    // piece moved first could take one of those cells.
    checkSpecialItemMove();
    checkPiecesMove();
  }
  // Clears the flags of the previous landings before checkPiecesOverMove records new ones. The
  // other way round, fresh landings would lose their flag in the same update.
  resumePiecesMovedOverJust();
  checkPiecesOverMove(dTime);
}

bool DropControlV2::handleComplete() {
  // The wait stops counting at 0.0001 but is accepted here from 0.001 down, so a remainder such as
  // 0.0005 does not hold up completion.
  return !level->isGlobalDropLocked() && recordMovingList.empty() && movePosLockList.empty() &&
         recordMovedOverJustList.empty() && moveOverWaitTime <= kSettleCompleteThreshold;
}

bool DropControlV2::afterHandleComplete() {
  // Speeds that moveBetweenCells left on spawners belong to the fall that has just ended; kept,
  // they would set the start speed of items made in the next one.
  resetSpawnerMoveSpeed();
  return false;
}

// Expects the item to be in its new cell already, since the start speed is looked up there. The
// item must not be in recordMovingList yet: the list is not searched for duplicates, and a second
// entry would move it twice per update.
void DropControlV2::piecesStartingMove(ItemBase* pieces, CoordinateInt moveDirection, bool newCreate) {
  if (pieces == nullptr) return;
  pieces->setDropState(DropState_Dropping);
  pieces->setMoveDirection(moveDirection);
  pieces->IsJustStartedToMove = true;
  pieces->MoveSpeed = startSpeedAt(pieces->Column, pieces->Row, newCreate);
  recordMovingList.push_back(pieces);
}

void DropControlV2::increaseMovePosLock(CoordinateInt lockPos, float lockTime) {
  // Without a status there is no counter to raise, so no entry is recorded either; each entry must
  // match exactly one increase for the later decrease to balance.
  if (level->getChessboardStatus(lockPos.column, lockPos.row) == nullptr) return;
  // Locks on the same cell add up. A cell locked twice has a count of 2 and takes an item again
  // only after both entries have run out.
  movePosLockList.emplace_back(lockPos, lockTime);
  level->increaseStateAtColumnRow(lockPos.column, lockPos.row, ChessBoardState_ForbidFill, 1);
}

// ---------------------------------------------------------------------------------------------------
// Timers and movement

void DropControlV2::updateMovePosUnlock(float dTime) {
  for (std::size_t i = 0; i < movePosLockList.size();) {
    LockPosTime& lock = movePosLockList[i];
    lock.time -= dTime;
    if (lock.time <= kLockReleaseTime) {
      level->decreaseStateAtColumnRow(lock.pos.column, lock.pos.row, ChessBoardState_ForbidFill, 1);
      // The next entry slides into this index, so i stays as it is.
      movePosLockList.erase(movePosLockList.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

// Advances the drawn positions and marks arrivals; grid cells are not touched here. It has to run
// before checkPiecesMove, which lets an arrived item go on in the same update without stopping.
void DropControlV2::updatePiecesMove(float dTime) {
  for (std::size_t i = 0; i < recordMovingList.size(); ++i) {
    ItemBase* item = recordMovingList[i];
    item->IsJustStartedToMove = false;
    const bool matched = !item->isMatchStateNone();
    // An item matched in mid-fall stops falling. It gets one last step without acceleration, is
    // not tested for arrival, and checkPiecesOverMove takes it off the list in the same update
    // because its state is no longer Dropping.
    if (matched && item->DropState() == DropState_Dropping) item->setDropState(DropState_None);
    const bool falling = item->DropState() == DropState_Dropping;
    const float stepLength = moveDrawnPosition(item, dTime, falling);
    if (falling && !matched) checkMovingPiecesArriveTargetPos(item, stepLength);
  }
}

// Column and Row already name the cell being entered, so the item is measured against that cell's
// centre. Passing the centre counts as arrival too, which matters when a long step jumps over it.
// On a slant, one axis is enough.
void DropControlV2::checkMovingPiecesArriveTargetPos(ItemBase* item, float stepLength) {
  const float tolerance = kArriveTolerance * stepLength;
  const MatchVec2 point = level->pointForColumnRow(item->Column, item->Row);
  const CoordinateInt direction = item->MoveDirection();
  const MatchVec2& pos = item->CurrentPos;
  bool reached = false;
  if (direction.column > 0) reached = pos.x >= point.x || point.x - pos.x <= tolerance;
  if (direction.column < 0) reached = reached || pos.x <= point.x || pos.x - point.x <= tolerance;
  if (direction.row > 0) reached = reached || pos.y >= point.y || point.y - pos.y <= tolerance;
  if (direction.row < 0) reached = reached || pos.y <= point.y || pos.y - point.y <= tolerance;
  if (!reached) return;
  item->ArriveTargetPos = true;
  // A slant may have arrived on one axis only, so both are set to the centre. A straight fall
  // keeps its small overshoot, so an item that goes on does not jerk back at each cell.
  if (direction.column != 0 && direction.row != 0) item->CurrentPos = point;
}

// ---------------------------------------------------------------------------------------------------
// Portal copies

void DropControlV2::updateTransmitCopyPiecesMove() {
  // A copy shows the item leaving the entrance while the real one comes out of the exit. It has no
  // motion of its own and is placed anew each update from how far the real item still has to go.
  std::vector<ItemBase*>& copies = level->transmitCopyList;
  for (std::size_t i = 0; i < copies.size();) {
    ItemBase* copy = copies[i];
    if (!isMiddleDropItem(copy)) {
      ++i;
      continue;
    }
    const ItemBase* real = copy->MirroringItem;
    // The copy is needed for one cell step only: it goes when the real item arrives, is matched,
    // stops falling or is no longer linked.
    const bool finished = real == nullptr || !real->isMatchStateNone() ||
                          real->DropState() != DropState_Dropping || real->ArriveTargetPos;
    if (finished) {
      finishTransmitCopy(i);
      // Attached covers listed before the copy may have gone as well.
      i = std::min(i, copies.size());
      continue;
    }
    // The copy trails its own cell by the distance the real item has left. If that is 30, the copy
    // is drawn 30 before its cell's centre, and both reach their centres together.
    const float distance = real->CurrentPos.distance(level->pointForColumnRow(real->Column, real->Row));
    const CoordinateInt direction = copy->MoveDirection();
    copy->CurrentPos = level->pointForColumnRow(copy->Column, copy->Row) -
                       MatchVec2(distance * static_cast<float>(direction.column),
                                 distance * static_cast<float>(direction.row));
    ++i;
  }
}

// Takes the copy and its attached covers off the list, posting one message for each. Erasing
// shifts the list, so the caller must check its index again.
void DropControlV2::finishTransmitCopy(std::size_t index) {
  std::vector<ItemBase*>& copies = level->transmitCopyList;
  ItemBase* copy = copies[index];
  copies.erase(copies.begin() + static_cast<std::ptrdiff_t>(index));
  MsgFactory::NewMsgTransmitOver(copy->ObjUUID())->Post();
  // The covers that travelled with the copy: flies first, then ice boxes.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t j = 0; j < copies.size();) {
      ItemBase* cover = copies[j];
      const auto* fly = pass == 0 ? dynamic_cast<ItemFly*>(cover) : nullptr;
      const auto* box = pass == 1 ? dynamic_cast<ItemIceBox*>(cover) : nullptr;
      const bool attached =
          (fly != nullptr && fly->AttachPieces == copy) || (box != nullptr && box->AttachItem == copy);
      if (!attached) {
        ++j;
        continue;
      }
      copies.erase(copies.begin() + static_cast<std::ptrdiff_t>(j));
      MsgFactory::NewMsgTransmitOver(cover->ObjUUID())->Post();
    }
  }
  // Comes last because the covers above are recognised by comparing their attachment with this
  // copy's address.
  if (copy->IsPieces) level->despawnPieces(dynamic_cast<Pieces*>(copy));
}

// Called after the grid move, so the item's cell is the portal exit and the entrance is found
// through the exit tile's partner position.
void DropControlV2::piecesIntoTransmit(ItemBase* item) {
  const MatchTile* exitTile = level->getTileSafe(item->Column, item->Row);
  if (exitTile == nullptr || !exitTile->ExistTransmitOut) return;
  const CoordinateInt entry = exitTile->PartnerTransmitInPos;
  const MatchTile* entryTile = level->getTileSafe(entry.column, entry.row);
  if (entryTile == nullptr) return;
  const CoordinateInt direction = entryTile->TileDirection;
  // The copy belongs to the cell after the entrance along its flow but is first drawn at the
  // entrance centre, so it appears to slide on out of it.
  const CoordinateInt past = entry + direction;

  ItemBase* copy = nullptr;
  Pieces* copyPieces = nullptr;
  if (const auto* pieces = dynamic_cast<const Pieces*>(item)) {
    copyPieces = level->createPieces(past.column, past.row, pieces->PiecesType, pieces->EffectType,
                                     pieces->ItemLevel());
    copyPieces->PiecesType = pieces->PiecesType;
    copyPieces->EffectType = pieces->EffectType;
    copy = copyPieces;
  } else {
    copy = level->createElement(past.column, past.row, item->ElementType(), item->ItemLevel(), 0, 0, 0, 0);
  }
  if (copy == nullptr) return;
  copy->MirroringItem = item;
  copy->setColumnRow(past.column, past.row);
  copy->CurrentPos = level->pointForColumnRow(entry.column, entry.row);
  // Takes over the state the item has now. This is why moveBetweenCells starts the fall before
  // calling here: a copy that is not linked to a dropping item would be removed at the next
  // update.
  copy->setDropState(item->DropState());
  copy->setMoveDirection(direction);
  level->transmitCopyList.push_back(copy);

  // A cover is mirrored only when it is unmatched and attached to this very item; one that merely
  // lies on the entrance cell gets no copy.
  ItemBase* cover = level->getHighOrderItem(entry.column, entry.row, true);
  if (cover == nullptr || !cover->isMatchStateNone()) return;
  ItemBase* coverCopy = nullptr;
  if (const auto* fly = dynamic_cast<const ItemFly*>(cover); fly != nullptr && fly->AttachPieces == item) {
    if (copyPieces == nullptr) return;
    auto* newFly = level->makeItem<ItemFly>(fly->ItemLevel());
    newFly->AttachPieces = copyPieces;
    coverCopy = newFly;
  } else if (const auto* box = dynamic_cast<const ItemIceBox*>(cover);
             box != nullptr && box->AttachItem == item) {
    auto* newBox = level->makeItem<ItemIceBox>(box->ItemLevel());
    newBox->AttachItem = copy;
    coverCopy = newBox;
  }
  if (coverCopy == nullptr) return;
  coverCopy->setColumnRow(copy->Column, copy->Row);
  coverCopy->CurrentPos = copy->CurrentPos;
  level->transmitCopyList.push_back(coverCopy);
}

// ---------------------------------------------------------------------------------------------------
// Moves and refill

void DropControlV2::checkSpecialItemMove() {
  // Ice-cube bears fall the same way: moved cell by cell, their parts would fall apart.
  for (const MyElement kind : {Ele_GummyPackage, Ele_IceCubeBear}) checkBlockMove(kind);
}

// All cells are asked, not just the root's, because the parts move without a check of their own
// once the block is let go.
bool DropControlV2::canBlockLeaveCells(ItemMultiLink* root) {
  if (!canLeaveCell(root)) return false;
  // A cover sealing any one of its cells holds the whole block.
  for (const ItemMultiLink* part : root->getLinkedObject()) {
    const MatchItem* stack = level->getMatchItemSafe(part->Column, part->Row);
    if (stack != nullptr && stack->isHaveForbidItemDropOut(false)) return false;
    if (!level->isMatchValidAtColumnRow(part->Column, part->Row)) return false;
  }
  return true;
}

// Moves each block of the kind down one row if the whole row beneath it is open. A block 2 wide
// and 2 high at column 3, row 5 needs (3,4) and (4,4), and afterwards its old top cells (3,6) and
// (4,6) are held.
void DropControlV2::checkBlockMove(MyElement kind) {
  const std::vector<ItemBase*>* packages = level->getElementList(kind);
  if (packages == nullptr) return;
  for (std::size_t i = 0; i < packages->size(); ++i) {
    auto* root = dynamic_cast<ItemMultiLink*>((*packages)[i]);
    if (root == nullptr || !root->isReality() || root->isMoveLocked()) continue;
    if (kind != Ele_GummyPackage && !canBlockLeaveCells(root)) continue;
    // A block still between two rows waits; taking another step now would move its grid cells
    // ahead of its drawn position.
    if (root->DropState() == DropState_Dropping && !root->ArriveTargetPos) continue;
    const int32_t column = root->Column;
    const int32_t row = root->Row;
    if (level->getMidOrderItem(column, row, true) != root) continue;
    const int32_t width = root->getCellWidth();
    const int32_t height = root->getCellHeight();
    bool open = true;
    for (int32_t k = 0; k < width && open; ++k) open = isNeedFillColumnRow(column + k, row - 1);
    if (!open) continue;

    level->moveMidOrderItem(column, row, column, row - 1, false);
    for (ItemMultiLink* part : root->getLinkedObject()) {
      // Counted from the root's new cell, so the parts keep their shape however they were listed.
      const CoordinateInt target = CoordinateInt(column, row - 1) + part->OffsetCell;
      if (level->getMidOrderItem(part->Column, part->Row, true) != part) continue;
      level->moveMidOrderItem(part->Column, part->Row, target.column, target.row, true);
    }
    for (int32_t k = 0; k < width; ++k) {
      increaseMovePosLock(CoordinateInt(column + k, row + height - 1), kStartMoveLockTime);
    }
    // A block that is already falling is in recordMovingList. Clearing the flag is enough to go
    // on, while a new start would list it twice and reset its speed.
    if (root->DropState() == DropState_Dropping) {
      root->ArriveTargetPos = false;
    } else {
      piecesStartingMove(root, MatchDefine::CoorDirection_Bottom, false);
    }
  }
}

// Three stages in a fixed order: items follow the flow, spawners fill what nothing can feed, then
// slants fill runs that are cut off from above. Slants come last so that a cell gets its straight
// supply first.
void DropControlV2::checkPiecesMove() {
  const std::vector<std::vector<CoordinateInt>>& lines = level->totalMoveLineList;

  // Both passes read the cells by the grid indexes of the line cells, checked against the board only when
  // the lines or the board bounds change.
  refreshLineCellIndex();
  // Taken once per call; inBoardSpan, and with it the fence and spawner checks, relies on it.
  boardSpan = level->safeBoardSpan();

  // Straight pass along the tile flow, from each line's end toward its start.
  boardChanges = 0;
  const std::ptrdiff_t* cellAt = lineCellAt.data();
  const CoordinateInt* cells = indexedCells.data();
  const std::size_t* lineEnds = indexedLineEnds.data();
  const std::size_t lineTotal = indexedLineEnds.size();
  // k runs on across all lines, and each line starts where the previous one ended. Going from the
  // end of the flow upward, a continuing item frees its cell just before the one behind it is
  // looked at, so a falling column advances together.
  for (std::size_t l = 0, k = 0; l < lineTotal; ++l) {
    bool filled = true;
    const std::size_t end = lineEnds[l];
    // Read again after every move: a torn-down level has no cells, so nothing is filled or fed.
    const MatchItem* stacks = level->cellStacks();
    if (stacks == nullptr) {
      filled = k == end;
      k = end;
    }
    for (; k < end; ++k) {
      const std::ptrdiff_t at = cellAt[k];
      // A cell off the board denies the line its filled mark, which isLineFilled counts on.
      if (at < 0) {
        filled = false;
        continue;
      }
      const MatchItem* stack = stacks + at;
      // A filled cell, most of them, needs no fill.
      if (stack->isHaveMiddleOrderItem()) continue;
      filled = false;
      if (!needsFillAt(at, *stack)) continue;
      const CoordinateInt cell = cells[k];
      findFeedingSources(cell.column, cell.row);
      if (sourcePosList.empty()) continue;
      const auto count = static_cast<int32_t>(sourcePosList.size());
      // A random first choice keeps one of several merging flows from being preferred. With 3
      // sources and a start of 2 they are tried as 2, 0, 1; fenced ones are skipped, and the first
      // without a fence ends the search even if its item cannot move.
      const int32_t start = MatchDataPool::RandomInt(0, count - 1);
      for (int32_t n = 0; n < count; ++n) {
        const CoordinateInt source = sourcePosList[static_cast<std::size_t>((start + n) % count)];
        if (level->ExistFenceThisRound &&
            level->checkItemFenceExist(source.column, source.row, flowOf(level, source))) {
          continue;
        }
        if (source.column != -1 && source.row != -1) {
          moveBetweenCells(source, inBoardSpan(source) ? level->spanIndex(source.column, source.row) : -1,
                           cell, at, false);
        }
        break;
      }
      stacks = level->cellStacks();
      if (stacks == nullptr) {
        filled = false;
        k = end;
        break;
      }
    }
    // The mark holds only while boardChanges keeps its value. A line found full at count 0 is
    // looked at again if a later line moves an item and raises the count to 1.
    lineFilledAt[l] = filled ? boardChanges : -1;
  }

  if (checkPiecesCreate()) ++boardChanges;

  // Slant pass: each line once, from a drawn line onward, filling runs of empty cells from the side.
  if (lines.empty()) return;
  const auto lineCount = static_cast<int32_t>(lines.size());
  const int32_t firstLine = MatchDataPool::fixedSeed ? 0 : MatchDataPool::RandomInt(0, lineCount - 1);
  for (int32_t n = 0; n < lineCount; ++n) {
    const auto l = static_cast<std::size_t>((firstLine + n) % lineCount);
    // Every cell filled when the straight pass saw it, and nothing moved or made since: no run opens, so
    // the walk would do nothing.
    if (lineFilledAt[l] == boardChanges) continue;
    const std::vector<CoordinateInt>& line = lines[l];
    const std::ptrdiff_t* lineAt = lineCellAt.data() + (l == 0 ? 0 : indexedLineEnds[l - 1]);
    const auto size = static_cast<int32_t>(line.size());
    // A line filled when the straight pass saw it has every cell on the board. Filled still, it opens no
    // run either: every cell only moves the run start past itself.
    if (lineFilledAt[l] >= 0 && isLineFilled(lineAt, size)) continue;
    // Start of the current run of empty cells. With cells 0 and 1 filled, 2 to 4 empty and 5
    // blocked, the run 2 to 4 is handed to the slant move. If 5 holds an item that can fall, the
    // run is dropped, because that item will feed it.
    int32_t segmentStart = 0;
    for (int32_t i = 0; i < size; ++i) {
      const CoordinateInt cell = line[static_cast<std::size_t>(i)];
      const std::ptrdiff_t at = lineAt[i];
      // A cell the safe accessors refuse has no tile for them: nothing passes it and no line starts there.
      const MatchItem* stack =
          at < 0 ? level->getMatchItem(cell.column, cell.row) : level->matchItemAtIndex(at);
      const bool hasMiddle = stack != nullptr && stack->isHaveMiddleOrderItem();
      if (hasMiddle && segmentStart == i) {
        // No run is open, and a filled cell opens none: whatever blocks it, the run starts after it.
        segmentStart = i + 1;
      } else if (at >= 0 && couldPassAt(at, stack)) {
        // A fence on the cell's flow side cuts the run below it off from above, so that run may be
        // filled from the side. The cell itself lies above the fence and opens the next run if
        // empty.
        if (isFenceOnFlow(*stack, cell, level->tileAtIndex(at)->TileDirection)) {
          checkPiecesSlatMove(line, segmentStart, i - 1);
          segmentStart = hasMiddle ? i + 1 : i;
        } else if (hasMiddle || isHeldAt(at) || spawnerIn(*stack) != nullptr) {
          // An item, a held cell or a spawner is a supply from above, so the cells below wait for
          // it and take no slant.
          segmentStart = i + 1;
        }
      } else {
        checkPiecesSlatMove(line, segmentStart, i - 1);
        segmentStart = i + 1;
      }
      if (i + 1 == size || isLineStartAt(at)) {
        // Nothing further up the line can feed the last run. If none is open, segmentStart is i +
        // 1 and the call returns at once.
        checkPiecesSlatMove(line, segmentStart, i);
        break;
      }
    }
  }
}

bool DropControlV2::checkPiecesCreate() {
  createList.clear();
  if (const std::vector<ItemBase*>* spawners = level->getElementList(Ele_ItemExit)) {
    for (ItemBase* spawner : *spawners) {
      const CoordinateInt cell(spawner->Column, spawner->Row);
      const std::ptrdiff_t at = inBoardSpan(cell) ? level->spanIndex(cell.column, cell.row) : -1;
      const MatchItem* stack = at < 0 ? nullptr : level->matchItemAtIndex(at);
      if (stack == nullptr || stack->isHaveMiddleOrderItem() || !needsFillAt(at, *stack)) continue;
      // While a neighbour can still pass an item in, the spawner waits; otherwise a new item would
      // take the cell from one already on its way.
      if (!isFedBySource(spawner->Column, spawner->Row)) createList.push_back(spawner);
    }
  }
  if (createList.empty()) return false;
  piecesCreateNew(createList);
  return true;
}

// Flattens all lines into one array, with the end offset of each. Lines of 3 and 4 cells give ends
// 3 and 7, so the second starts at 3. Cells the board refuses keep a negative index instead of
// being left out, so positions still match the lines.
void DropControlV2::refreshLineCellIndex() {
  const std::vector<std::vector<CoordinateInt>>& lines = level->totalMoveLineList;
  const std::array<int32_t, 6> bounds{MatchDataPool::S_StartColumn, MatchDataPool::S_EndColumn,
                                      MatchDataPool::S_StartRow,    MatchDataPool::S_EndRow,
                                      level->gridColumns(),         level->gridRows()};
  // The lines are built only by setTotalMoveLine, which counts its builds, and emptied only with the level.
  if (level->moveLineBuilds == indexedBuild && lines.size() == indexedLineEnds.size() &&
      bounds == indexedBounds) {
    return;
  }
  indexedBuild = level->moveLineBuilds;
  indexedBounds = bounds;
  indexedCells.clear();
  indexedLineEnds.clear();
  lineCellAt.clear();
  lineFilledAt.assign(lines.size(), -1);
  for (const std::vector<CoordinateInt>& line : lines) {
    for (const CoordinateInt cell : line) {
      indexedCells.push_back(cell);
      lineCellAt.push_back(level->safeGridIndex(cell.column, cell.row));
    }
    indexedLineEnds.push_back(indexedCells.size());
  }
}

inline bool DropControlV2::isFenceOnFlow(const MatchItem& stack, CoordinateInt cell,
                                         CoordinateInt flow) const {
  // Fences are unlayered: without unlayered items in the cell and the one it flows to there is none.
  if (stack.otherOrderItemList.empty()) {
    const CoordinateInt next = cell + flow;
    if (!inBoardSpan(next)) return false;
    const MatchItem* nextStack = level->matchItemAtIndex(level->spanIndex(next.column, next.row));
    if (nextStack == nullptr || nextStack->otherOrderItemList.empty()) return false;
  }
  return level->checkItemFenceExist(cell.column, cell.row, flow);
}

// Reads the stacks without testing for negative indexes, so it may be called only for a line the
// straight pass marked as filled.
bool DropControlV2::isLineFilled(const std::ptrdiff_t* lineAt, int32_t size) const {
  const MatchItem* stacks = level->cellStacks();
  if (stacks == nullptr) return false;
  for (int32_t i = 0; i < size; ++i) {
    if (!stacks[lineAt[i]].isHaveMiddleOrderItem()) return false;
  }
  return true;
}

inline bool DropControlV2::inBoardSpan(CoordinateInt cell) const {
  return boardSpan.contains(cell.column, cell.row);
}

// The base's cell questions, for a cell known to be on the board and read by its grid index.

inline bool DropControlV2::needsFillAt(std::ptrdiff_t at, const MatchItem& stack) const {
  // Says nothing about an item already in the cell; both callers rule that out first. A cell
  // without a status counts as not held.
  const ChessboardStatus* status = level->statusAtIndex(at);
  if (status != nullptr && status->invalidMatch >= 1) return false;
  if (level->tileAtIndex(at) == nullptr || stack.isHaveForbidItemDropIn(false)) return false;
  return status == nullptr || (status->forbidFill <= 0 && status->waitSwallow <= 0);
}

inline bool DropControlV2::couldPassAt(std::ptrdiff_t at, const MatchItem* stack) const {
  if (level->tileAtIndex(at) == nullptr) return false;
  const ChessboardStatus* status = level->statusAtIndex(at);
  if ((status != nullptr && status->invalidMatch >= 1) || stack == nullptr) return false;
  if (stack->isHaveForbidItemDropIn(false) || stack->isHaveForbidItemDropOut(false)) return false;
  // A filled cell still counts as passable if its item can drop, is falling or is being matched,
  // since it will clear; a resting item that cannot drop closes the way.
  const ItemBase* middle = stack->getMidOrderItem();
  return middle == nullptr || middle->getEnableDrop() || middle->DropState() == DropState_Dropping ||
         middle->MatchState() != MatchState_None;
}

inline bool DropControlV2::isHeldAt(std::ptrdiff_t at) const {
  const ChessboardStatus* status = level->statusAtIndex(at);
  return status != nullptr && (status->forbidFill > 0 || status->waitSwallow > 0);
}

inline bool DropControlV2::isLineStartAt(std::ptrdiff_t at) const {
  const MatchTile* tile = at < 0 ? nullptr : level->tileAtIndex(at);
  return tile != nullptr && tile->IsStartPosInLine;
}

inline ItemPiecesCreate* DropControlV2::spawnerIn(const MatchItem& stack) const {
  if (kSpawnerUnlayered && stack.otherOrderItemList.empty()) return nullptr;
  return dynamic_cast<ItemPiecesCreate*>(stack.getFixedTypeItem(Ele_ItemExit));
}

// Moves at most one item into the run, trying the cell furthest up the flow first so that the item
// can then fall through the rest. The shuffled offsets keep one side from being favoured.
void DropControlV2::checkPiecesSlatMove(const std::vector<CoordinateInt>& line, int32_t startIndex,
                                        int32_t endIndex) {
  if (endIndex < startIndex || endIndex < 0) return;
  for (int32_t index = endIndex; index >= startIndex; --index) {
    const CoordinateInt target = line[static_cast<std::size_t>(index)];
    const CoordinateInt targetFlow = flowOf(level, target);
    std::array<CoordinateInt, 4> offsets = MatchDefine::FourSlatDirectionList;
    MatchDataPool::RandomShuffleList(offsets);
    for (const CoordinateInt& offset : offsets) {
      const CoordinateInt source = target + offset;
      if (!MatchDataPool::isValidColumnRow(source.column, source.row) ||
          !level->isExistTile(source.column, source.row)) {
        continue;
      }
      // For a target at (3,4), a source at (4,5) has offset (1,1); flowing down, (0,-1), it gives
      // -1 and is accepted. A source at (4,3) gives +1 and is refused, as it would have to climb.
      const CoordinateInt sourceFlow = flowOf(level, source);
      // The source must flow toward the target's row or column, and the two tiles not against each other.
      if (offset.column * sourceFlow.column + offset.row * sourceFlow.row != -1) continue;
      if (sourceFlow == CoordinateInt(0, 0) - targetFlow) continue;
      if (level->ExistFenceThisRound && isSlantBlockedByFences(source, target)) continue;
      if (tryMoveItemFromSourceToTarget(source.column, source.row, target.column, target.row, true)) return;
    }
  }
}

// Entry by coordinates: a refused cell becomes a negative index, which moveBetweenCells answers
// with false.
bool DropControlV2::tryMoveItemFromSourceToTarget(int32_t sourceColumn, int32_t sourceRow,
                                                  int32_t targetColumn, int32_t targetRow, bool isSlatMove) {
  return moveBetweenCells(
      CoordinateInt(sourceColumn, sourceRow), level->safeGridIndex(sourceColumn, sourceRow),
      CoordinateInt(targetColumn, targetRow), level->safeGridIndex(targetColumn, targetRow), isSlatMove);
}

// Moves the middle item one cell, either starting a resting item or carrying on a fall that has
// just arrived. Every refusal comes before the grid move, so a false result leaves the board as it
// was.
bool DropControlV2::moveBetweenCells(CoordinateInt source, std::ptrdiff_t sourceAt, CoordinateInt target,
                                     std::ptrdiff_t targetAt, bool isSlatMove) {
  const int32_t sourceColumn = source.column;
  const int32_t sourceRow = source.row;
  const int32_t targetColumn = target.column;
  const int32_t targetRow = target.row;
  const MatchItem* sourceStack = sourceAt < 0 ? nullptr : level->matchItemAtIndex(sourceAt);
  ItemBase* item = sourceStack == nullptr ? nullptr : sourceStack->getMidOrderItem();
  // Items of several cells are left to checkBlockMove; moving one part here would tear the block.
  if (item == nullptr || item->IsMultiLinkItem) return false;
  if (isSlatMove && MatchConfig::Cof_MatchModel == 2 && item->ElementType() != Ele_Pieces) return false;
  // A move never lands on an occupied cell.
  const MatchItem* targetStack = targetAt < 0 ? nullptr : level->matchItemAtIndex(targetAt);
  if (targetStack == nullptr || targetStack->isHaveMiddleOrderItem()) return false;

  const bool start = piecesCouldDropDown(item);
  // An item still on its way to its cell matches neither case and has to arrive before it may step
  // again.
  const bool goOn = !start && item->getEnableDrop() && item->ArriveTargetPos;
  if (!start && !goOn) return false;
  if (goOn && item->isMoveLocked()) return false;

  level->moveMidOrderItem(sourceColumn, sourceRow, targetColumn, targetRow, false);
  ++boardChanges;

  CoordinateInt direction;
  bool portalJump = false;
  if (isSlatMove) {
    direction = target - source;
  } else {
    // Both cells passed the safe accessors above.
    const MatchTile* sourceTile = level->tileAtIndex(sourceAt);
    const MatchTile* targetTile = level->tileAtIndex(targetAt);
    if (sourceTile != nullptr && targetTile != nullptr && sourceTile->ExistTransmitIn &&
        targetTile->ExistTransmitOut) {
      direction = targetTile->TileDirection;
      // The item is drawn one cell before the exit, against the exit's flow. For an exit at (5,8)
      // flowing down, (0,-1), that is the centre of (5,9), from where it falls into the exit.
      item->CurrentPos = level->pointForColumnRow(targetColumn - direction.column, targetRow - direction.row);
      portalJump = true;
    } else {
      direction = sourceTile == nullptr ? CoordinateInt(0, 0) : sourceTile->TileDirection;
    }
  }

  if (start) {
    piecesStartingMove(item, direction, false);
    increaseMovePosLock(source, kStartMoveLockTime);
  } else {
    item->ArriveTargetPos = false;
    // A turn starts from the centre of the cell it turns in.
    if (!portalJump && direction != item->MoveDirection()) {
      // Overshoot kept from the old direction would become a sideways shift on the new one. A
      // portal jump is left out because its start position has just been set.
      item->CurrentPos = level->pointForColumnRow(sourceColumn, sourceRow);
    }
    item->setMoveDirection(direction);
    if (ItemPiecesCreate* spawner = spawnerIn(*sourceStack)) {
      increaseMovePosLock(source, kSpawnerPassLockTime);
      // The speed is left for an item made here next, so that it follows at a matching pace
      // instead of starting slowly behind this one.
      spawner->InitMoveSpeed = item->MoveSpeed;
    }
  }

  if (portalJump) {
    piecesIntoTransmit(item);
    auto* entrance =
        dynamic_cast<ItemTransmit*>(level->getFixedTypeItemSafe(sourceColumn, sourceRow, Ele_Transmit_In));
    auto* exit =
        dynamic_cast<ItemTransmit*>(level->getFixedTypeItemSafe(targetColumn, targetRow, Ele_Transmit_Out));
    MsgFactory::NewMsgTransmitStart(entrance, exit)->Post();
  }
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Landing

void DropControlV2::checkPiecesOverMove(float dTime) {
  if (moveOverWaitTime > kSettleCountDownThreshold) moveOverWaitTime -= dTime;
  reportList.clear();
  for (std::size_t i = 0; i < recordMovingList.size();) {
    ItemBase* item = recordMovingList[i];
    const bool matched = !item->isMatchStateNone();
    // The list holds pointers and is posted after the loop, so an item landing below is still
    // reported once more, at its final position.
    if (!matched) reportList.push_back(item);
    if (item->DropState() == DropState_Dropping && !item->ArriveTargetPos) {
      ++i;
      continue;
    }
    item->ArriveTargetPos = false;
    item->CurrentPos = level->pointForColumnRow(item->Column, item->Row);
    item->setLastMoveDirection(item->MoveDirection());
    recordMovingList.erase(recordMovingList.begin() + static_cast<std::ptrdiff_t>(i));
    settleLandedItem(item, matched);
  }
  for (ItemBase* copy : level->transmitCopyList) {
    if (copy->getEnableDrop()) reportList.push_back(copy);
  }
  // The message carries a pointer to reportList, which is emptied right after, so a receiver must
  // not keep it.
  if (!reportList.empty()) MsgFactory::NewMsgItemDrop(&reportList)->Post();
  reportList.clear();
}

}  // namespace MatchThree
