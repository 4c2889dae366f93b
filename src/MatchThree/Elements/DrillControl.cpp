/*
 * Turns full drills into strikes that bore through the board. Collected pieces fill a drill, which
 * is queued when its count reaches 0; update ends its wait, or a call with its id does, and both
 * start the strike. The strike lives on as a record in the match control, and each tick of it
 * reaches handleDrillMatchDelay, which hits cells through fixedPosHappenDrillStrike. Strikes work
 * only while the director holds this same store, because they go through its match control.
 */
#include "MatchThree/Elements/DrillControl.h"

#include <algorithm>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Elements/ItemFenceControl.h"
#include "MatchThree/Elements/PiecesCollectors.h"
#include "MatchThree/Match/DrillMatchDelay.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/Items/ItemDrill.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

namespace {

// The director that owns this store; strikes need its match control.
GameDirector* directorOf(const MatchDataPool* level) {
  // The store is compared as well, so a control working on another store never reaches this
  // director's match control.
  if (!GameDirector::hasInstance() || GameDirector::getInstance()->getDataPool() != level) return nullptr;
  return GameDirector::getInstance();
}

MatchControl* matchControlOf(const MatchDataPool* level) {
  GameDirector* owner = directorOf(level);
  return owner != nullptr ? owner->getMatchControl() : nullptr;
}

// The cell steps cells along direction from origin; off any board when the step runs out of range.
CoordinateInt cellAlong(CoordinateInt origin, CoordinateInt direction, int32_t steps) {
  // Computed in 64 bits so that the range test below sees the true value: from column 3 with
  // direction 1, 2 steps give column 5.
  const int64_t column = static_cast<int64_t>(origin.column) + static_cast<int64_t>(direction.column) * steps;
  const int64_t row = static_cast<int64_t>(origin.row) + static_cast<int64_t>(direction.row) * steps;
  if (column < INT32_MIN || column > INT32_MAX || row < INT32_MIN || row > INT32_MAX) return {-1, -1};
  return {static_cast<int32_t>(column), static_cast<int32_t>(row)};
}

}  // namespace

void DrillControl::initData() {
  waitStrikeDrillList.clear();
  if (level == nullptr || level->getElementList(Ele_Drill) == nullptr) return;
  // Smaller ranks fill first; drills of equal rank keep the level file's order.
  level->sortElementList(Ele_Drill, [](ItemBase* a, ItemBase* b) {
    const auto* drillA = dynamic_cast<const ItemDrill*>(a);
    const auto* drillB = dynamic_cast<const ItemDrill*>(b);
    return drillA != nullptr && drillB != nullptr && drillA->CollectSort < drillB->CollectSort;
  });
}

void DrillControl::deleteData() {
  waitStrikeDrillList.clear();
  level = nullptr;
}

void DrillControl::reserveForLevel(std::size_t cells) {
  const std::vector<ItemBase*>* drills = level != nullptr ? level->getElementList(Ele_Drill) : nullptr;
  // Room for one entry per drill of the level, and none when it has no drills.
  waitStrikeDrillList.reserve(std::min(cells, drills != nullptr ? drills->size() : std::size_t{0}));
}

void DrillControl::completePiecesCollectWithChain(MatchChain* chain) {
  forEachChainPiecesCollected(chain, [this](Pieces* pieces) { completePiecesCollect(pieces); });
}

void DrillControl::completePiecesCollect(Pieces* pieces) {
  ItemDrill* drill = collectPiecesInto<ItemDrill>(level, Ele_Drill, pieces);
  // CollectCount runs downward, so the piece that brings it to 0 is the one that queues the drill.
  if (drill != nullptr && drill->CollectCount == 0)
    waitStrikeDrillList.emplace_back(drill, MatchConfig::Cof_Time_DrillWaitStrike);
}

void DrillControl::update(float dTime) {
  // By index: a strike's hits may reach this control again.
  for (std::size_t i = 0; i < waitStrikeDrillList.size();) {
    auto& [drill, left] = waitStrikeDrillList[i];
    // A wait of 0 or less from the start is the presentation's to end.
    if (left <= 0.0f) {
      ++i;
      continue;
    }
    // A wait of 0.5 with ticks of 0.2 ends on the third tick, at -0.1. The entry leaves the list
    // in that same tick, so it is not mistaken for one that began at 0 or less.
    left -= dTime;
    if (left > 0.0f) {
      ++i;
      continue;
    }
    // Copied out first, because drill and left refer into the entry that is erased next. The index
    // stays where it is, since the following entry moves into this place.
    ItemDrill* striking = drill;
    waitStrikeDrillList.erase(waitStrikeDrillList.begin() + static_cast<std::ptrdiff_t>(i));
    drillStartStrike(striking);
  }
}

// This also cuts short a wait that is still running. The entry is erased before the strike starts,
// so the countdown in update cannot start the same drill again.
void DrillControl::drillStartStrike(uint64_t drillID) {
  for (std::size_t i = 0; i < waitStrikeDrillList.size(); ++i) {
    ItemDrill* drill = waitStrikeDrillList[i].first;
    if (drill == nullptr || drill->ObjUUID() != drillID) continue;
    waitStrikeDrillList.erase(waitStrikeDrillList.begin() + static_cast<std::ptrdiff_t>(i));
    drillStartStrike(drill);
    return;
  }
}

void DrillControl::drillStartStrike(ItemDrill* itemDrill) {
  MatchControl* match = matchControlOf(level);
  if (itemDrill == nullptr || match == nullptr) return;
  // Whichever part was passed in, the strike takes its position, direction and parts from the
  // root.
  auto* root = dynamic_cast<ItemDrill*>(itemDrill->getRootObject());
  // A drill already on its way out does not strike twice.
  if (root == nullptr || !root->isMatchStateNone()) return;
  auto* record = match->increaseDelayMatch<DrillMatchDelay>();
  record->setData(root->Column, root->Row, root->Direction, 0.01f);
  std::vector<ItemMultiLink*>& parts = root->getAllObject();
  // One part standing on jam is enough for the whole strike: the flag sits in the matchInfo that
  // each later hit hands to the jam rule.
  for (const ItemMultiLink* part : parts) {
    const MatchItem* cell = part != nullptr ? level->getMatchItemSafe(part->Column, part->Row) : nullptr;
    if (cell != nullptr && cell->isHaveFixedItem(Ele_Jam)) record->matchInfo.attackJam = true;
  }
  level->removeElementTypeRecord(root);
  // All parts enter the matching state together, each with a process time of its own.
  for (ItemMultiLink* part : parts) {
    if (part == nullptr) continue;
    part->setMatchState(MatchState_Matching);
    part->MatchProcessTime = part->itemMatchProcessTime();
  }
}

// Tag 0 bores and tag 1 cleans up. Take a drill at column 3 with direction (1, 0) and a zone
// ending at column 7: the first step hits 3, 4 and 5, the next two hit 6 and 7, the fourth finds 8
// outside and sets the tag, and the fifth releases the locked cells.
void DrillControl::handleDrillMatchDelay(DrillMatchDelay* matchDelay, float dTime) {
  if (matchDelay == nullptr) return;
  matchDelay->DelayTime -= dTime;
  if (matchDelay->DelayTime > 0.0f) return;
  if (matchDelay->MatchProcessTag == 0) {
    const CoordinateInt origin(matchDelay->OriginalColumn, matchDelay->OriginalRow);
    const CoordinateInt direction = matchDelay->MoveDirection;
    if (matchDelay->MatchTimes == 0) {
      fixedPosHappenDrillStrike(matchDelay->matchInfo, origin.column, origin.row);
      const CoordinateInt front = cellAlong(origin, direction, 1);
      fixedPosHappenDrillStrike(matchDelay->matchInfo, front.column, front.row);
    }
    // MatchTimes counts the cells bored so far beyond the origin and the one in front of it, hence
    // the 2: the first target lies two cells from the origin.
    const CoordinateInt target = cellAlong(origin, direction, matchDelay->MatchTimes + 2);
    // A still drill has nowhere to go: it would bore the same cell for ever.
    if (direction != CoordinateInt(0, 0) && level->isMatchZoneColumnRow(target.column, target.row, true)) {
      // Keeps the bored cell from being refilled until the strike ends. Each increase is noted in
      // lockDropList so that the clean-up can undo exactly as many; a missed one would leave the
      // cell locked.
      level->increaseStateAtColumnRow(target.column, target.row, ChessBoardState_ForbidFill, 1);
      matchDelay->lockDropList.push_back(target);
      fixedPosHappenDrillStrike(matchDelay->matchInfo, target.column, target.row);
      // The fence test gets the reversed direction, (-1, 0) for a drill going (1, 0), which points
      // to the side the drill enters the cell from.
      GameDirector* owner = directorOf(level);
      if (ItemFenceControl* fences = owner != nullptr ? owner->getItemFenceControl() : nullptr)
        fences->tryMatchItemFence(matchDelay->matchInfo, target.column, target.row,
                                  CoordinateInt(0, 0) - direction);
      ++matchDelay->MatchTimes;
      // Set rather than added to, so a long tick still bores a single cell and its excess time is
      // dropped.
      matchDelay->DelayTime = MatchConfig::Cof_Time_DrillStrikeInterval;
    } else {
      // DelayTime is left at 0 or below, so the next tick goes straight on to the release.
      matchDelay->MatchProcessTag = 1;
    }
    return;
  }
  for (const CoordinateInt& cell : matchDelay->lockDropList)
    level->decreaseStateAtColumnRow(cell.column, cell.row, ChessBoardState_ForbidFill, 1);
  matchDelay->lockDropList.clear();
  matchDelay->MatchComplete = true;
}

void DrillControl::fixedPosHappenDrillStrike(MatchInfoDef& matchInfo, int32_t column, int32_t row) {
  // A cell outside the zone or not valid for matching takes no hit, but the caller still bores on
  // past it.
  if (level == nullptr || !level->isMatchZoneColumnRow(column, row, true) ||
      !level->isMatchValidAtColumnRow(column, row)) {
    return;
  }
  MatchControl* match = matchControlOf(level);
  MatchItem* cell = level->getMatchItemSafe(column, row);
  if (match == nullptr || cell == nullptr) return;
  // The cell is tagged even when nothing in it turns out to take the hit.
  match->setCBMatchTag(column, row, CBMatchTag_HadEffectMatch);
  const auto& items = cell->getCommonItems();
  for (int32_t order = OrderType_Top; order >= OrderType_Bottom; --order) {
    ItemBase* item = items[static_cast<std::size_t>(order)];
    // Pieces are passed over here because the middle piece has its own test and its own way into
    // the match below.
    if (item != nullptr && !item->IsPieces && item->itemNeedEffectMatch(MatchType_Drill))
      match->itemIntoMatchStart(item, matchInfo);
  }
  Pieces* pieces = cell->getMidOrderPieces();
  if (pieces != nullptr && pieces->couldMatchByEffect()) match->tryMakePiecesMatch(pieces, matchInfo);
  match->handleEffectMatchCreateJam(matchInfo, column, row, true);
}

}  // namespace MatchThree
