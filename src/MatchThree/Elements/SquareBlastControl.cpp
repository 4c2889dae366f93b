/*
 * Carries a 2x2 item through its blast: a ready item is put into matching, then the board around
 * it is hit in rings, one ring per wait. startBlast fills a delay record, and handleMatchDelay
 * advances that record tick by tick until no corner has a cell left inside the match zone. The
 * swap lock is taken at the start and the drop lock with the first ring; blastOver gives both
 * back, so a started blast has to be ticked to its end.
 */
#include "MatchThree/Elements/SquareBlastControl.h"

#include <vector>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Elements/ItemFenceControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Match/SquareBombMatchDelay.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchDefine.h"
#include "MatchThree/Model/MatchItem.h"

namespace MatchThree {

namespace {

// The blast needs the match control of the director that owns this store.
MatchControl* matchControlOf(const MatchDataPool* level) {
  // A director running a different data pool counts as no director, so a blast is not started
  // through another level's match control.
  if (!GameDirector::hasInstance() || GameDirector::getInstance()->getDataPool() != level) return nullptr;
  return GameDirector::getInstance()->getMatchControl();
}

// Objects of the item that has just reached level 0 stay until its blast is over.
constexpr float kOverProcessTime = 0.01f;

}  // namespace

// Ready means an idle root at level 0. With allParts set, a single linked part still above level 0
// holds the blast back.
bool SquareBlastControl::isReady(const ItemBase* item) const {
  const auto* root = dynamic_cast<const ItemMultiLink*>(item);
  if (root == nullptr || !root->isReality()) return false;
  // One already set off (in matching) is never started twice.
  if (root->ItemLevel() > 0 || !root->isMatchRecoverStateNone() || !root->isMatchStateNone()) return false;
  if (!kind.allParts) return true;
  for (const ItemMultiLink* part : const_cast<ItemMultiLink*>(root)->getLinkedObject()) {
    if (part != nullptr && part->ItemLevel() > 0) return false;
  }
  return true;
}

bool SquareBlastControl::triggerAllReady() {
  if (matchControlOf(level) == nullptr) return false;
  bool started = false;
  // By index: a started item leaves the index and the entry that took its place is looked at next.
  for (std::size_t i = 0;;) {
    // Fetched anew on every pass, because startBlast takes items out of this index.
    const std::vector<ItemBase*>* items = level->getElementList(kind.element);
    if (items == nullptr || i >= items->size()) break;
    ItemBase* item = (*items)[i];
    if (!isReady(item)) {
      ++i;
      continue;
    }
    startBlast(static_cast<ItemMultiLink*>(item));
    started = true;
    // A started item has left the index; should it still stand there, go past it.
    items = level->getElementList(kind.element);
    if (items != nullptr && i < items->size() && (*items)[i] == item) ++i;
  }
  return started;
}

// Scans from the front again after each start, since startBlast changes the list being walked.
// With two ready items, immediate starts both; otherwise the second waits for another call.
bool SquareBlastControl::triggerFirstReady(bool immediate) {
  if (matchControlOf(level) == nullptr) return false;
  bool started = false;
  for (;;) {
    const std::vector<ItemBase*>* items = level->getElementList(kind.element);
    if (items == nullptr) break;
    ItemMultiLink* ready = nullptr;
    for (ItemBase* item : *items) {
      if (isReady(item)) {
        ready = static_cast<ItemMultiLink*>(item);
        break;
      }
    }
    if (ready == nullptr) break;
    startBlast(ready);
    started = true;
    if (!immediate) break;
  }
  return started;
}

// Callers have already checked matchControlOf, so match is used here without a null test.
void SquareBlastControl::startBlast(ItemMultiLink* root) {
  MatchControl* match = matchControlOf(level);
  root->allIntoMatching();
  // The long process time keeps the item's objects in place while the rings play; blastOver
  // shortens it again.
  root->setAllMatchProcessTime(MatchConfig::MaxTimeProcess);
  if (kind.leaveIndexFirst) level->removeElementTypeRecord(root);
  auto* record = match->increaseDelayMatch<SquareBombMatchDelay>();
  record->setData(kind.delayType, root->Column, root->Row, root, *kind.firstWait);
  bool jamUnderAll = true;
  // A corner without a position, a cell or jam is enough to leave attackJam as it was.
  for (SquareCornerTypeEnum corner : MatchDefine::SquareCornerTypeList) {
    const CoordinateInt* cellAt = record->cornerPosList.tryGet(corner);
    MatchItem* cell = cellAt != nullptr ? level->getMatchItemSafe(cellAt->column, cellAt->row) : nullptr;
    jamUnderAll = jamUnderAll && cell != nullptr && cell->isHaveFixedItem(Ele_Jam);
  }
  if (jamUnderAll) record->matchInfo.attackJam = true;
  // Given back in blastOver.
  level->increaseGlobalSwapLock();
  postBlastStart(root);
  // Taken out only now, so that receivers of the start message still find it listed.
  if (!kind.leaveIndexFirst) level->removeElementTypeRecord(root);
}

// Only the match effect can be spared; the fences around the cell are tried either way.
void SquareBlastControl::hitRingCell(SquareBombMatchDelay* matchDelay, int32_t column, int32_t row) {
  MatchControl* match = matchControlOf(level);
  bool spared = false;
  if (kind.spareOwnKind) {
    const MatchItem* cell = level->getMatchItemSafe(column, row);
    const ItemBase* middle = cell != nullptr ? cell->getMidOrderItem() : nullptr;
    spared = middle != nullptr && middle->ElementType() == kind.element && !cell->isHaveHighOrderItem() &&
             !cell->isHaveTopOrderItem();
  }
  if (!spared && match != nullptr) match->fixedPosHappenEffectMatch(matchDelay->matchInfo, column, row, true);
  GameDirector* owner = GameDirector::hasInstance() ? GameDirector::getInstance() : nullptr;
  if (ItemFenceControl* fences = owner != nullptr ? owner->getItemFenceControl() : nullptr) {
    fences->tryMatchItemFence(matchDelay->matchInfo, column, row, MatchDefine::FourCoorDirectionList);
  }
}

void SquareBlastControl::handleMatchDelay(SquareBombMatchDelay* matchDelay, float dTime) {
  if (matchDelay == nullptr) return;
  matchDelay->DelayTime -= dTime;
  if (matchDelay->DelayTime > 0.0f) return;
  // MatchTimes is 0 on the first ring and raised after it, so a blast takes this lock once.
  if (matchDelay->MatchTimes == 0) level->increaseGlobalDropLock();
  const int32_t k = matchDelay->MatchTimes + 1;
  bool anyOpen = false;
  for (SquareCornerTypeEnum corner : MatchDefine::SquareCornerTypeList) {
    bool* done = matchDelay->completeList.tryGet(corner);
    const CoordinateInt* origin = matchDelay->cornerPosList.tryGet(corner);
    const CoordinateInt* step = matchDelay->spreadBaseList.tryGet(corner);
    if (done == nullptr || origin == nullptr || step == nullptr || *done) continue;
    // With a step of (1, 1), k = 1 hits (0,1), (1,0), (1,1) from the corner, and k = 2 hits (0,2),
    // (1,2), (2,0), (2,1), (2,2): 2k + 1 cells.
    const int32_t x = k * step->column;
    const int32_t y = k * step->row;
    const int32_t signX = x > 0 ? 1 : -1;
    const int32_t signY = y > 0 ? 1 : -1;
    bool inZone = false;
    auto ringCell = [&](int32_t dx, int32_t dy) {
      const int32_t column = origin->column + dx;
      const int32_t row = origin->row + dy;
      if (!level->isMatchZoneColumnRow(column, row, true)) return;
      inZone = true;
      hitRingCell(matchDelay, column, row);
    };
    // The L-shaped edge of the k-th square out from the corner: its row, its column, then its tip.
    for (int32_t i = 0; i != x; i += signX) ringCell(i, y);
    for (int32_t j = 0; j != y; j += signY) ringCell(x, j);
    ringCell(x, y);
    // Once a whole edge lies outside the zone, the larger ones would too, so the corner is closed
    // for good.
    if (!inZone) *done = true;
    anyOpen = anyOpen || !*done;
  }
  // The last ring that touches the zone still leaves its corner open, so the blast ends one wait
  // later, on a pass that hits nothing.
  if (anyOpen) {
    ++matchDelay->MatchTimes;
    matchDelay->DelayTime = *kind.gapWait;
    return;
  }
  matchDelay->MatchComplete = true;
  blastOver(matchDelay->TargetItem);
  matchDelay->TargetItem = nullptr;
}

// The locks are given back even when item is null or not a multi-link item.
void SquareBlastControl::blastOver(ItemBase* item) {
  if (auto* link = dynamic_cast<ItemMultiLink*>(item)) link->setAllMatchProcessTime(kOverProcessTime);
  level->decreaseGlobalDropLock();
  level->decreaseGlobalSwapLock();
}

}  // namespace MatchThree
