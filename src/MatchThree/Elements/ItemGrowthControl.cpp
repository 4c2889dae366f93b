/*
 * Gives derived controls the shared machinery for spreading over the board: a step counter, timed
 * holds on new items, random choice of a neighbour cell and a stock of ready-made items. A spread
 * gathers the cells around its sources, sorts them by the caller's choice and draws one;
 * placeNewElement then fills it, from stock where it can. Holds are started by holdGrowingItem and
 * end only through tickGrowingItems, so a derived control has to keep ticking them or its items
 * stay locked.
 */
#include "MatchThree/Elements/ItemGrowthControl.h"

#include <algorithm>
#include <memory>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemMarshmallowLump.h"
#include "MatchThree/Model/Items/ItemMarshmallowNet.h"
#include "MatchThree/Model/Items/ItemSingleCellBlockers.h"
#include "MatchThree/Model/Items/ItemWhiteChoc.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchDefine.h"
#include "MatchThree/Model/MatchItem.h"

namespace MatchThree {

void ItemGrowthControl::initData() {
  usedStep = 0;
  // Stocked items belonged to the level before; the store has let them go.
  stockList.clear();
  growingItemList.clear();
  sourceList.clear();
  roundPosList.clear();
  firstChoiceList.clear();
  fallbackChoiceList.clear();
}

void ItemGrowthControl::reserveForLevel(std::size_t cells) {
  growingItemList.reserve(cells);
  sourceList.reserve(cells);
  roundPosList.reserve(cells);
  firstChoiceList.reserve(cells);
  fallbackChoiceList.reserve(cells);
}

// After initData the first call returns false and the second true. The counter stops at INT32_MAX
// instead of overflowing.
bool ItemGrowthControl::countUsedStep() {
  if (usedStep < INT32_MAX) ++usedStep;
  return usedStep > 1;
}

void ItemGrowthControl::holdGrowingItem(ItemBase* item, float seconds) {
  if (item == nullptr) return;
  item->increaseBeMatchLock();
  growingItemList.emplace_back(item, seconds);
}

// With ticks of 0.02, a hold of 0.05 goes to 0.03, 0.01 and then below zero, so the item is
// released on the third tick. A hold of zero or less ends on the first tick that reaches it.
void ItemGrowthControl::tickGrowingItems(float dTime) {
  std::size_t i = 0;
  while (i < growingItemList.size()) {
    std::pair<ItemBase*, float>& entry = growingItemList[i];
    if (entry.second > 0.0f) entry.second -= dTime;
    if (entry.second > 0.0f) {
      ++i;
      continue;
    }
    // The entry is a reference into the vector, so the item is copied out before the erase shifts
    // later entries into its place. The index stays put to visit the one that moved in.
    ItemBase* item = entry.first;
    growingItemList.erase(growingItemList.begin() + static_cast<std::ptrdiff_t>(i));
    item->decreaseBeMatchLock();
    // The entry and its lock are already gone here, so an override may hold the same item again;
    // the new entry goes to the end and is still ticked in this pass.
    onGrowingDone(item);
  }
}

void ItemGrowthControl::collectRoundPos(const std::vector<CoordinateInt>& sources) {
  level->getMultipleRoundPos(sources, roundPosList, level->ExistFenceThisRound);
}

bool ItemGrowthControl::pickFrom(const std::vector<CoordinateInt>& candidates, CoordinateInt& picked) const {
  if (candidates.empty()) return false;
  const int32_t index = MatchDataPool::RandomInt(0, static_cast<int32_t>(candidates.size()) - 1);
  if (index < 0 || static_cast<std::size_t>(index) >= candidates.size()) return false;
  picked = candidates[static_cast<std::size_t>(index)];
  return true;
}

// The order of FourCoorDirectionList decides which source wins when several touch the cell.
bool ItemGrowthControl::findSourceNextTo(const CoordinateInt& cell, const std::vector<CoordinateInt>& sources,
                                         CoordinateInt& source) const {
  for (const CoordinateInt& direction : MatchDefine::FourCoorDirectionList) {
    const CoordinateInt neighbour = cell + direction;
    if (!level->isMatchZoneColumnRow(neighbour.column, neighbour.row, true)) continue;
    if (!MatchDataPool::isContainCoordinate(sources, neighbour)) continue;
    source = neighbour;
    return true;
  }
  return false;
}

std::vector<ItemBase*>* ItemGrowthControl::stockOf(MyElement type) {
  for (auto& [kind, items] : stockList) {
    if (kind == type) return &items;
  }
  return nullptr;
}

void ItemGrowthControl::stockItems(MyElement type, std::size_t count) {
  std::vector<ItemBase*>* items = stockOf(type);
  if (items == nullptr) {
    stockList.emplace_back(type, std::vector<ItemBase*>());
    items = &stockList.back().second;
  }
  items->reserve(items->size() + count);
  for (std::size_t i = 0; i < count; ++i) {
    ItemBase* item = nullptr;
    switch (type) {
      case Ele_Chocolate:
        item = level->makeItem<ItemChocolate>(1);
        break;
      case Ele_WhiteChoc:
        item = level->makeItem<ItemWhiteChoc>(1);
        break;
      case Ele_Marshmallow_Lump:
        item = level->makeItem<ItemMarshmallowLump>(1);
        break;
      case Ele_Marshmallow_Net:
        item = level->makeItem<ItemMarshmallowNet>(1);
        break;
      default:
        // An unsupported kind leaves an empty stock entry behind, which placeNewElement treats
        // like having no stock.
        return;
    }
    items->push_back(item);
  }
  std::unique_ptr<std::vector<ItemBase*>>& indexed = level->recordElementMap[type];
  if (!indexed) indexed = std::make_unique<std::vector<ItemBase*>>();
  indexed->reserve(indexed->size() + count);
  // Room is added on top of the present capacity, because stocked items are not yet indexed and so
  // do not show in the size. With a capacity of 64, stocking 10 asks for 74.
  level->recordEleByIdDic.reserve(
      std::max(level->recordEleByIdDic.capacity(), level->recordEleByIdDic.size()) + count);
}

ItemBase* ItemGrowthControl::placeNewElement(MyElement type, int32_t column, int32_t row) {
  std::vector<ItemBase*>* items = stockOf(type);
  if (items == nullptr || items->empty())
    return level->createElementAddToCBAndRecord(column, row, type, 1, 0, 0, 0, 0);
  ItemBase* item = items->back();
  MatchItem* stack = level->getMatchItemSafe(column, row);
  // The slot is tested before the item leaves the stock, so a refused placement does not use one
  // up.
  if (stack == nullptr || stack->getItemAtOrder(item->OrderType()) != nullptr) return nullptr;
  items->pop_back();
  level->addItemToCBAndRecord(item, column, row);
  return item;
}

bool ItemGrowthControl::isActiveCell(int32_t column, int32_t row) const {
  return level->isMatchZoneColumnRow(column, row, true) && level->isMatchValidAtColumnRow(column, row);
}

GameDirector* ItemGrowthControl::owningDirector() const {
  if (!GameDirector::hasInstance()) return nullptr;
  GameDirector* director = GameDirector::getInstance();
  // A director playing a different pool counts as none, so a control never acts on another board's
  // director.
  return director->getDataPool() == level ? director : nullptr;
}

}  // namespace MatchThree
