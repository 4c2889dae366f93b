/*
 * Decides after a move whether marshmallow grows, and makes one new lump or net. The check runs in
 * afterHandleComplete once the board has settled, or in happenConsumeStep if another step comes
 * first; in that case marshmallowNeedDiffusion carries the decision to the next update. Each
 * growth holds the turn through waitMarshmallowDiffusionTime, which handleComplete watches.
 */
#include "MatchThree/Elements/MarshmallowControl.h"

#include <algorithm>
#include <vector>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemMarshmallowLump.h"
#include "MatchThree/Model/Items/ItemMarshmallowNet.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

namespace {

// Lumps and nets each have their own IsGrowing, so both casts are tried; other items are left
// alone.
void setGrowing(ItemBase* item, bool growing) {
  if (auto* lump = dynamic_cast<ItemMarshmallowLump*>(item)) lump->IsGrowing = growing;
  if (auto* net = dynamic_cast<ItemMarshmallowNet*>(item)) net->IsGrowing = growing;
}

// Above 50 of 0..99 a new lump is tried first, else a new net.
constexpr int32_t kLumpFirstAbove = 50;

}  // namespace

void MarshmallowControl::initData() {
  ItemGrowthControl::initData();
  waitMarshmallowDiffusionTime = 0.0f;
  marshmallowNeedDiffusion = false;
}

void MarshmallowControl::reserveForLevel(std::size_t cells) {
  ItemGrowthControl::reserveForLevel(cells);
  // A board's worth of new lumps and nets, made now.
  if (level->getElementCount(Ele_Marshmallow_Lump) > 0) {
    // tryCreateMarshmallow makes nothing without a lump on the board, so a level that starts
    // without one gets no stock.
    stockItems(Ele_Marshmallow_Lump, cells);
    stockItems(Ele_Marshmallow_Net, cells);
  }
}

void MarshmallowControl::happenConsumeStep() {
  // A second step before the board settled: the first one's check is due now.
  if (countUsedStep()) checkMarshmallowNeedDiffusion();
}

void MarshmallowControl::update(float dTime) {
  if (waitMarshmallowDiffusionTime > 0.0f) waitMarshmallowDiffusionTime -= dTime;
  // Ticking comes before creation, so an item made in this frame does not lose the frame's time
  // from its hold.
  tickGrowingItems(dTime);
  if (marshmallowNeedDiffusion) {
    tryCreateMarshmallow();
    // Cleared whether or not a place was found: a check gives one attempt, not a retry every
    // frame.
    marshmallowNeedDiffusion = false;
  }
}

bool MarshmallowControl::handleComplete() {
  return !marshmallowNeedDiffusion && waitMarshmallowDiffusionTime <= 0.0f;
}

bool MarshmallowControl::afterHandleComplete() {
  // Without a used step there is nothing to judge, so repeated calls on a settled board grow
  // nothing more.
  if (usedStep == 0) return false;
  checkMarshmallowNeedDiffusion();
  usedStep = 0;
  if (!marshmallowNeedDiffusion) return false;
  // Grows here instead of waiting for update, so the result can tell the caller whether the board
  // changed.
  const bool grew = tryCreateMarshmallow();
  marshmallowNeedDiffusion = false;
  return grew;
}

void MarshmallowControl::setDiffusionWaitTime(float NTime) {
  // Waits overlap, they do not add up: with 0.5 seconds left, a request for 0.3 changes nothing
  // and one for 0.8 leaves 0.8.
  waitMarshmallowDiffusionTime = std::max(waitMarshmallowDiffusionTime, NTime);
}

void MarshmallowControl::onGrowingDone(ItemBase* item) { setGrowing(item, false); }

void MarshmallowControl::checkMarshmallowNeedDiffusion() {
  // A hit or a new marshmallow spares the player one check; both marks are used up here so that
  // they do not count for the next move.
  if (level->HadMarshmallowMatched || level->CreateMarshmallowNum > 0) {
    level->HadMarshmallowMatched = false;
    level->CreateMarshmallowNum = 0;
    return;
  }
  marshmallowNeedDiffusion = true;
}

bool MarshmallowControl::tryCreateMarshmallow() {
  if (level->getElementCount(Ele_Marshmallow_Lump) == 0) return false;
  // 51 to 99 try the lump first, 49 values of 100, and 0 to 50 the net. The other kind is tried
  // only when the first finds no place, so one call makes at most one item.
  if (MatchDataPool::RandomInt(0, 99) > kLumpFirstAbove)
    return checkCreateNewLevel1() || checkCreateNewLevel2();
  return checkCreateNewLevel2() || checkCreateNewLevel1();
}

// The middle item must be present, free to drop and swap, and at rest. Growing on a cell in
// mid-match, drop, swap or combination would interfere with that process.
bool MarshmallowControl::marshmallowCouldCreateAtColumnRow(int32_t column, int32_t row) {
  if (!isActiveCell(column, row)) return false;
  MatchItem* stack = level->getMatchItemSafe(column, row);
  if (stack == nullptr || stack->isHaveHighThanMidOrderItem(false)) return false;
  ItemBase* mid = stack->getItemAtOrder(OrderType_Middle);
  if (mid == nullptr || !mid->getEnableDrop() || !mid->getEnableSwap()) return false;
  if (mid->MatchState() != MatchState_None || mid->DropState() != DropState_None || mid->BeInSwapping ||
      mid->isBeMatchLocked()) {
    return false;
  }
  // Only pieces can be combining, so another kind of middle item passes this last test.
  const auto* pieces = mid->IsPieces ? dynamic_cast<const Pieces*>(mid) : nullptr;
  return pieces == nullptr || !pieces->BeInCombining;
}

// The item's hold and the turn's wait use the same time, so the turn stays open while the item
// grows. onGrowingDone clears the flag set here.
void MarshmallowControl::startGrowing(ItemBase* item) {
  setGrowing(item, true);
  holdGrowingItem(item, MatchConfig::Cof_Time_MarshmallowSpread);
  setDiffusionWaitTime(MatchConfig::Cof_Time_MarshmallowSpread);
}

bool MarshmallowControl::checkCreateNewLevel1() {
  sourceList.clear();
  if (const std::vector<ItemBase*>* lumps = level->getElementList(Ele_Marshmallow_Lump)) {
    for (const ItemBase* lump : *lumps) {
      // Lumps outside the active cells do not spread.
      if (lump != nullptr && isActiveCell(lump->Column, lump->Row))
        sourceList.emplace_back(lump->Column, lump->Row);
    }
  }
  // A cell whose floor is taken is passed over: a lump there would replace the item a mission may count.
  auto choice = [this](int32_t column, int32_t row) {
    return marshmallowCouldCreateAtColumnRow(column, row) &&
                   level->getBottomOrderItem(column, row, true) == nullptr
               ? Spread_First
               : Spread_No;
  };
  CoordinateInt cell;
  if (!pickSpreadCell(sourceList, choice, cell)) return false;
  ItemBase* lump = placeNewElement(Ele_Marshmallow_Lump, cell.column, cell.row);
  if (lump == nullptr) return false;
  startGrowing(lump);
  GameDirector* director = owningDirector();
  // Once the level is won its targets stand: a raise now would leave a reported victory short.
  if (director != nullptr && level->getMissionNeedRemoveAll(Mission_Marshmallow) &&
      !director->checkAllMissionComplete()) {
    // The new lump must be removed as well, so a target of 12 becomes 13.
    director->addMissionTargetNum(Mission_Marshmallow, 1);
  }
  // Stays null in the message when no source lump is found next to the new one.
  ItemBase* sourceItem = nullptr;
  CoordinateInt source;
  if (findSourceNextTo(cell, sourceList, source)) {
    sourceItem = level->getFixedTypeItemSafe(source.column, source.row, Ele_Marshmallow_Lump);
  }
  MsgFactory::NewMsgMarshmallowSpread(sourceItem, lump)->Post();
  return true;
}

bool MarshmallowControl::checkCreateNewLevel2() {
  const std::vector<ItemBase*>* lumps = level->getElementList(Ele_Marshmallow_Lump);
  if (lumps == nullptr || lumps->empty()) return false;
  const auto count = static_cast<int32_t>(lumps->size());
  const int32_t start = MatchDataPool::RandomInt(0, count - 1);
  if (start < 0 || start >= count) return false;
  for (int32_t i = 0; i < count; ++i) {
    // Starts at a random lump and wraps round: with 5 lumps and start 3 the order is 3, 4, 0, 1,
    // 2. Each lump is tried at most once, and one that cannot take a net passes the chance on.
    const ItemBase* lump = (*lumps)[static_cast<std::size_t>((start + i) % count)];
    if (lump == nullptr || !marshmallowCouldCreateAtColumnRow(lump->Column, lump->Row)) continue;
    ItemBase* net = placeNewElement(Ele_Marshmallow_Net, lump->Column, lump->Row);
    if (net == nullptr) continue;
    startGrowing(net);
    MsgFactory::NewMsgMarshmallowGrow(net)->Post();
    return true;
  }
  return false;
}

}  // namespace MatchThree
