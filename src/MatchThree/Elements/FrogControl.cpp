/*
 * Moves frogs up one row for each jump they are owed and collects those resting at the end of a
 * drop line. A consumed step is owed after a delay, as a count on the frog; later updates spend it
 * by swapping the frog with the item above, or void it when the way is closed. Both swapped items
 * stay locked until the jump time is over. The row last seen at rest tells a frog that fell from
 * one still in place.
 */
#include "MatchThree/Elements/FrogControl.h"

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemMovableGoals.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchInfoDef.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/MatchTile.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

namespace {

// Jump locks: the frog and the item it swapped with may neither move, swap nor be hit until it lands.
void lockForJump(ItemBase* item) {
  // The locks are counts, so each call here must be matched by one unlockAfterJump; a missing one
  // would leave the item stuck.
  item->increaseSwapLock();
  item->increaseDropLock();
  item->increaseBeMatchLock();
}

void unlockAfterJump(ItemBase* item) {
  item->decreaseSwapLock();
  item->decreaseDropLock();
  item->decreaseBeMatchLock();
}

bool isDropping(const ItemBase* item) { return item->DropState() == DropState_Dropping; }

MatchControl* matchControl() {
  return GameDirector::hasInstance() ? GameDirector::getInstance()->getMatchControl() : nullptr;
}

}  // namespace

void FrogControl::initData() {
  ConsumeStepChangeControl::initData();
  const std::vector<ItemBase*>* frogs = level->getElementList(Ele_Frog);
  if (frogs == nullptr) return;
  for (ItemBase* item : *frogs) {
    if (auto* frog = dynamic_cast<ItemFrog*>(item)) frog->resetLastPos();
  }
}

void FrogControl::update(float dTime) {
  checkNeedChange(dTime);  // only to count the change wait down
  // Landings come first, so that a frog whose jump ends in this tick is unlocked in time to be
  // collected or to jump again.
  checkFrogJumpOver(dTime);
  checkFrogCollect();
  checkFrogJump();
  checkChangeWaitTime(dTime);
}

bool FrogControl::handleComplete() {
  if (!ConsumeStepChangeControl::handleComplete()) return false;
  const std::vector<ItemBase*>* frogs = level->getElementList(Ele_Frog);
  if (frogs == nullptr || frogs->empty()) return true;
  for (ItemBase* item : *frogs) {
    auto* frog = dynamic_cast<ItemFrog*>(item);
    if (frog == nullptr) continue;
    if (frog->IsJumping) return false;
    frog->WaitJumpCount = 0;
  }
  return true;
}

void FrogControl::addFrogWaitJumpCount() {
  const std::vector<ItemBase*>* frogs = level->getElementList(Ele_Frog);
  if (frogs == nullptr) return;
  for (ItemBase* item : *frogs) {
    auto* frog = dynamic_cast<ItemFrog*>(item);
    if (frog != nullptr && isChangeCell(frog->Column, frog->Row)) ++frog->WaitJumpCount;
  }
}

void FrogControl::checkFrogJumpOver(float dTime) {
  const std::vector<ItemBase*>* frogs = level->getElementList(Ele_Frog);
  if (frogs == nullptr) return;
  for (ItemBase* item : *frogs) {
    auto* frog = dynamic_cast<ItemFrog*>(item);
    if (frog == nullptr || !frog->IsJumping) continue;
    if (frog->JumpDuration > 0.0f) frog->JumpDuration -= dTime;
    if (frog->JumpDuration > 0.0f) continue;
    frog->IsJumping = false;
    unlockAfterJump(frog);
    if (frog->JumpTargetItem != nullptr) unlockAfterJump(frog->JumpTargetItem);
    frog->JumpTargetItem = nullptr;
    changeWaitTime = 0.01f;
  }
}

void FrogControl::checkFrogCollect() {
  const std::vector<ItemBase*>* frogs = level->getElementList(Ele_Frog);
  MatchControl* match = matchControl();
  if (frogs == nullptr || match == nullptr) return;
  // By index, re-reading the size: a collected frog leaves the index and the next one takes its place.
  for (std::size_t i = 0; i < frogs->size();) {
    ItemBase* frog = (*frogs)[i];
    const int32_t column = frog->Column;
    const int32_t row = frog->Row;
    const MatchTile* tile = level->getTileSafe(column, row);
    const MatchItem* stack = level->getMatchItemSafe(column, row);
    // Only a frog at rest and uncovered is collected; an item on the high or top layer shields it.
    const bool ready =
        tile != nullptr && stack != nullptr && level->isMatchZoneColumnRow(column, row, true) &&
        level->isMatchValidAtColumnRow(column, row) && tile->IsEndPosInLine && !isDropping(frog) &&
        !frog->BeInSwapping && !stack->isHaveHighOrderItem() && !stack->isHaveTopOrderItem();
    if (!ready) {
      ++i;
      continue;
    }
    match->itemIntoMatchStart(frog, MatchInfoDef(MatchType_None));
    // A frog the hit did not reach (still locked by its jump, say) is tried again on a later tick.
    if (i < frogs->size() && (*frogs)[i] == frog) ++i;
  }
}

void FrogControl::checkFrogJump() {
  const std::vector<ItemBase*>* frogs = level->getElementList(Ele_Frog);
  if (frogs == nullptr) return;
  // Lowest first: with frogs in rows 2 and 3, both free to jump, the lower one is tried while the
  // other still sits above it, so it loses its owed jumps instead of following the upper one in
  // the same pass.
  level->sortElementList(Ele_Frog, [](ItemBase* a, ItemBase* b) { return a->Row < b->Row; });
  happenChangedList.clear();
  for (std::size_t i = 0; i < frogs->size(); ++i) {
    auto* frog = dynamic_cast<ItemFrog*>((*frogs)[i]);
    if (frog == nullptr || !isChangeCell(frog->Column, frog->Row)) continue;
    const MatchItem* stack = level->getMatchItemSafe(frog->Column, frog->Row);
    if (stack == nullptr) continue;
    if (stack->isHaveForbidItemDropOut(false)) {
      frog->WaitJumpCount = 0;
      continue;
    }
    if (frog->WaitJumpCount <= 0) {
      // Refreshed here while nothing is owed, so that tryFrogJump can notice a fall once a jump
      // is.
      if (!isDropping(frog)) frog->resetLastPos();
      continue;
    }
    // Not void, only postponed: the count stays and is tried again on a later tick.
    if (isDropping(frog) || frog->IsJumping || frog->BeInSwapping) continue;
    if (tryFrogJump(frog)) happenChangedList.push_back(frog);
  }
  if (happenChangedList.empty()) return;
  MsgFactory::NewMsgFrogJump(&happenChangedList)->Post();
  happenChangedList.clear();
}

// Gives three answers with one bool: true after a swap, false with the count kept when the board
// is only busy, and false with the count zeroed when the jump cannot be made.
bool FrogControl::tryFrogJump(ItemFrog* frog) {
  if (const MatchControl* match = matchControl()) {
    if (match->getDelayMatchCount() > 0 || match->getAutoMatchCount() > 0) return false;
  }
  if (frog->Row != frog->LastPos.row) {
    // It fell or was moved since it was last seen at rest: the jumps it was owed are void.
    frog->resetLastPos();
    frog->WaitJumpCount = 0;
    return false;
  }
  // No cell of the match zone lies above its last row, so waiting would not help.
  if (frog->Row == MatchDataPool::MZ_EndRow) {
    frog->WaitJumpCount = 0;
    return false;
  }
  // A frog about to fall waits; if it then falls, the row check above voids its jumps.
  if (checkFrogWillDrop(frog)) return false;
  const int32_t column = frog->Column;
  const int32_t aboveRow = frog->Row + 1;
  const MatchItem* above = level->getMatchItemSafe(column, aboveRow);
  if (above != nullptr && level->isMatchValidAtColumnRow(column, aboveRow) && !above->isHaveHighOrderItem()) {
    ItemBase* target = above->getMidOrderItem();
    // An empty cell above may still be filled, so the jump stays owed.
    if (target == nullptr) return false;
    if (target->getEnableSwap() && target->getEnableDrop() && target->ElementType() != Ele_Frog) {
      const bool combining = target->IsPieces && static_cast<const Pieces*>(target)->BeInCombining;
      if (!target->isMatchStateNone() || isDropping(target) || target->isSwapLocked() ||
          target->isMoveLocked() || target->BeInSwapping || combining) {
        return false;
      }
      level->performSwap(target, frog);
      lockForJump(target);
      lockForJump(frog);
      frog->IsJumping = true;
      frog->JumpDuration = MatchConfig::Cof_Time_FrogJump;
      frog->JumpTargetItem = target;
      --frog->WaitJumpCount;
      // Records the row reached by the swap; otherwise a second owed jump would be mistaken for a
      // fall.
      frog->resetLastPos();
      changeWaitTime = MatchConfig::Cof_Time_FrogJump;
      return true;
    }
    // An item that cannot swap but is being matched may soon be gone, so the frog waits; an idle
    // one leads on to the zeroing below.
    if (!target->isMatchStateNone()) return false;
  }
  frog->WaitJumpCount = 0;
  return false;
}

bool FrogControl::checkFrogWillDrop(const ItemFrog* frog) const {
  // Starts at the frog's own cell and follows the drop line. With idle, droppable items in the
  // next two cells and an empty one after them, the walk passes three cells and returns true at
  // the fourth.
  CoordinateInt cell = frog->getCell();
  // A drop path visits each cell at most once; the bound also stops a path that loops.
  const int32_t maxSteps = level->gridColumns() * level->gridRows();
  for (int32_t step = 0; step <= maxSteps; ++step) {
    const MatchTile* tile = level->getTileSafe(cell.column, cell.row);
    const MatchItem* stack = level->getMatchItemSafe(cell.column, cell.row);
    if (tile == nullptr || stack == nullptr || !level->isExistTileMatchZone(cell.column, cell.row) ||
        !level->isMatchValidAtColumnRow(cell.column, cell.row)) {
      return false;
    }
    const ItemBase* high = stack->getHighOrderItem();
    if (high != nullptr && high->isMatchStateNone() && high->IsForbidItemDropOut()) return false;
    const ItemBase* middle = stack->getMidOrderItem();
    if (middle == nullptr) return true;
    // An idle item that cannot drop holds up everything above it.
    if (middle->isMatchStateNone() && !middle->getEnableDrop()) return false;
    if (!middle->isMatchStateNone()) return true;
    cell = tile->TileNextPos;
  }
  return false;
}

}  // namespace MatchThree
