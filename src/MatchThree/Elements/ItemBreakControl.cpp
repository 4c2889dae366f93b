/*
 * Carries a break from the hit to the finished items in two stages. happenTargetItemMatch queues
 * the obstacle, checkCreateNewBreak turns each queued obstacle into a list of locked items, and
 * checkBreakTakeEffect counts the delay down, puts the items on the board and unlocks them. New
 * items wait in a map keyed by cell, which lets overlapping breaks share one item instead of
 * making two.
 */
#include "MatchThree/Elements/ItemBreakControl.h"

#include <algorithm>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

ItemBreakControl::ItemBreakControl(MatchDataPool* level) : BaseControl(level) {}

void ItemBreakControl::happenTargetItemMatch(ItemBase* item) {
  if (item == nullptr || item->ItemLevel() != 0 || item->MatchState() == MatchState_None) return;
  recordBreakItemList.push_back(item);
}

void ItemBreakControl::update(float dTime) {
  if (level == nullptr) return;
  // Running breaks are counted down before new ones are made, so a fresh break is not shortened by
  // the tick that created it.
  checkBreakTakeEffect(dTime);
  checkCreateNewBreak();
}

bool ItemBreakControl::handleComplete() {
  return waitBreakTakeEffectList.empty() && recordBreakItemList.empty();
}

void ItemBreakControl::reserveForLevel(std::size_t cells) {
  // A board rarely breaks more than a handful of obstacles at once; the lists grow past this if it does.
  const std::size_t breaks = std::min<std::size_t>(cells, 16);
  recordBreakItemList.reserve(breaks);
  waitBreakTakeEffectList.reserve(breaks);
  // The map keeps its capacity through clear(), so filling it once sizes it for play.
  const std::size_t waiting = std::min<std::size_t>(cells, breakRangeOffsetPos.size() * 2);
  // With eight offsets on an 81-cell board this inserts 16 placeholder keys, which the clear below
  // removes again.
  for (std::size_t i = 0; i < waiting; ++i) newCreateNotAddToCBItemList[static_cast<int32_t>(i)] = nullptr;
  newCreateNotAddToCBItemList.clear();
}

bool ItemBreakControl::isExistNewCreateNotAddToCB(int32_t column, int32_t row) const {
  return newCreateNotAddToCBItemList.contains(MatchDataPool::getEncodeColumnRow(column, row));
}

void ItemBreakControl::checkCreateNewBreak() {
  if (recordBreakItemList.empty()) return;
  // The size is read again on each pass, so an obstacle recorded while this loop runs is still
  // handled before the list is cleared.
  for (std::size_t i = 0; i < recordBreakItemList.size(); ++i) {
    ItemBase* item = recordBreakItemList[i];
    // The pooled list passes to the wait record below and goes back to the pool in
    // checkBreakTakeEffect.
    std::vector<ItemBase*>* list = level->spawnItemList();
    const CoordinateInt cell = item->getCell();
    for (std::size_t k = 0; k < breakRangeOffsetPos.size(); ++k) {
      const CoordinateInt target = cell + breakRangeOffsetPos[k];
      if (!isBreakEnableAtColumnRow(target.column, target.row)) continue;
      ItemBase* element = tryGetExistItem(target.column, target.row, breakCreateEleType);
      const bool newCreate = element == nullptr;
      if (newCreate) {
        element = level->createElement(target.column, target.row, breakCreateEleType, breakCreateEleLevel, 0,
                                       0, 0, 0);
        if (element == nullptr) continue;
        // A mission that needs all of the kind removed must grow with each new item. Raising an
        // existing item adds nothing to the target.
        if (level->getMissionNeedRemoveAll(breakCreateMissionType)) addMissionTarget();
      } else if (element->ItemLevel() < breakCreateEleLevel) {
        // Levels are only raised: with a create level of 2, an item at 1 becomes 2 and one at 3
        // stays as it is.
        element->setItemLevel(breakCreateEleLevel);
      }
      onCreateOrUpgradeItem(element, newCreate);
      list->push_back(element);
    }
    // The record keeps the obstacle's id and not its pointer, so the delay does not depend on the
    // obstacle still existing.
    waitBreakTakeEffectList.emplace_back(item->ObjUUID(), list, breakDuration);
    onItemBreaked(item, list);
  }
  recordBreakItemList.clear();
}

void ItemBreakControl::onItemBreaked(ItemBase* item, const std::vector<ItemBase*>* createOrUpgradeItemList) {
  (void)item;
  (void)createOrUpgradeItemList;
}

bool ItemBreakControl::isBreakEnableAtColumnRow(int32_t column, int32_t row) {
  return level->isExistTileMatchZone(column, row) && level->isMatchValidAtColumnRow(column, row);
}

bool ItemBreakControl::isIceBreakEnableAtColumnRow(int32_t column, int32_t row) {
  // The qualified name bypasses virtual dispatch, so a subclass can build its override of
  // isBreakEnableAtColumnRow on this method without calling itself endlessly.
  if (!ItemBreakControl::isBreakEnableAtColumnRow(column, row)) return false;
  const ItemBase* middle = level->getMidOrderItem(column, row, true);
  if (middle != nullptr && middle->IsPermanent()) return false;
  const ItemBase* bottom = level->getBottomOrderItem(column, row, true);
  return bottom == nullptr || bottom->ElementType() == Ele_Ice;
}

void ItemBreakControl::onCreateOrUpgradeItem(ItemBase* item, bool newCreate) {
  // One lock is taken per list entry, and checkBreakTakeEffect releases one per entry. An item
  // shared by two breaks therefore stays locked until both have run out.
  item->increaseBeMatchLock();
  if (!newCreate) return;
  level->recordElement(item);
  newCreateNotAddToCBItemList[MatchDataPool::getEncodeColumnRow(item->Column, item->Row)] = item;
}

// Looks for an item to reuse on the board first, then among this control's waiting items, then
// among those of other break controls. Null tells the caller to create one.
ItemBase* ItemBreakControl::tryGetExistItem(int32_t column, int32_t row, MyElement eleType) {
  if (ItemBase* existing = level->getFixedTypeItemSafe(column, row, eleType)) {
    if (existing->MatchState() == MatchState_None) return existing;
    // A busy one finishes its own match from the pending list; the break makes a fresh one.
    level->moveItemToPending(existing);
  }
  const int32_t key = MatchDataPool::getEncodeColumnRow(column, row);
  if (ItemBase* const* waiting = newCreateNotAddToCBItemList.tryGet(key)) return *waiting;
  // Another break control may be making the same kind in this cell in the same frame (a bush and a
  // flower pot over one cell): its waiting item is raised or kept, so the cell gets one item.
  if (!GameDirector::hasInstance()) return nullptr;
  GameDirector* director = GameDirector::getInstance();
  // The director's controls are searched only if they work on this same level.
  if (director->getDataPool() != level) return nullptr;
  const std::vector<BaseControl*>& controls = director->getControlerList();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    auto* other = dynamic_cast<ItemBreakControl*>(controls[i]);
    if (other == nullptr || other == this || other->breakCreateEleType != eleType) continue;
    if (ItemBase* const* waiting = other->newCreateNotAddToCBItemList.tryGet(key)) return *waiting;
  }
  return nullptr;
}

void ItemBreakControl::checkBreakTakeEffect(float dTime) {
  std::size_t i = 0;
  while (i < waitBreakTakeEffectList.size()) {
    ItemBreakInfo& info = waitBreakTakeEffectList[i];
    // A delay of 0.5 with ticks of 0.2 leaves 0.3, then 0.1, and takes effect on the third tick.
    const float remain = info.breakDuration - dTime;
    if (remain > 0.0f) {
      info.breakDuration = remain;
      ++i;
      continue;
    }
    std::vector<ItemBase*>* list = info.createOrUpgradeItemList;
    const uint64_t breakItemId = info.breakItemId;
    for (std::size_t k = 0; k < list->size(); ++k) {
      ItemBase* item = (*list)[k];
      item->decreaseBeMatchLock();
      const int32_t key = MatchDataPool::getEncodeColumnRow(item->Column, item->Row);
      ItemBase* const* waiting = newCreateNotAddToCBItemList.tryGet(key);
      // Only the item still held in this control's map counts as new. Its key is erased at once,
      // so a second break that shares the item no longer treats it as new.
      const bool isNew = waiting != nullptr && *waiting == item;
      if (isNew) newCreateNotAddToCBItemList.erase(key);
      if (!level->addItemToCB(item, item->Column, item->Row) && isNew) {
        // The slot was taken meanwhile: an item of the same kind there is raised rather than covered.
        ItemBase* occupant = level->getSlotOccupant(item, item->Column, item->Row);
        if (occupant != nullptr && occupant->ElementType() == item->ElementType() &&
            occupant->ItemLevel() < item->ItemLevel()) {
          occupant->setItemLevel(item->ItemLevel());
        }
        // Undoes the recordElement call of onCreateOrUpgradeItem, so an item that found no slot
        // does not stay in the indexes.
        level->removeElementTypeRecord(item);
        level->removeElementIdRecord(item);
      }
    }
    // Receivers may post or break again; the record is found by index afterwards, not by reference.
    MsgFactory::NewMsgItemBreakOver(breakEleType, breakItemId, list)->Post();
    // The list is returned only after Post, because the message carries a pointer to it.
    level->despawnItemList(list);
    // The index stays put, as the erase moves the next record into its place.
    waitBreakTakeEffectList.erase(waitBreakTakeEffectList.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void ItemBreakControl::addMissionTarget() {
  if (!GameDirector::hasInstance()) return;
  GameDirector* director = GameDirector::getInstance();
  // Targets change only when this control's level is the one the director is playing.
  if (director->getDataPool() == level) director->addMissionTargetNum(breakCreateMissionType, 1);
}

}  // namespace MatchThree
