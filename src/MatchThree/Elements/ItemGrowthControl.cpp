#include "MatchThree/Elements/ItemGrowthControl.h"

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchDefine.h"

namespace MatchThree {

void ItemGrowthControl::initData() {
  usedStep = 0;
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

bool ItemGrowthControl::countUsedStep() {
  if (usedStep < INT32_MAX) ++usedStep;
  return usedStep > 1;
}

void ItemGrowthControl::holdGrowingItem(ItemBase* item, float seconds) {
  if (item == nullptr) return;
  item->increaseBeMatchLock();
  growingItemList.emplace_back(item, seconds);
}

void ItemGrowthControl::tickGrowingItems(float dTime) {
  std::size_t i = 0;
  while (i < growingItemList.size()) {
    std::pair<ItemBase*, float>& entry = growingItemList[i];
    if (entry.second > 0.0f) entry.second -= dTime;
    if (entry.second > 0.0f) {
      ++i;
      continue;
    }
    ItemBase* item = entry.first;
    growingItemList.erase(growingItemList.begin() + static_cast<std::ptrdiff_t>(i));
    item->decreaseBeMatchLock();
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

bool ItemGrowthControl::isActiveCell(int32_t column, int32_t row) const {
  return level->isMatchZoneColumnRow(column, row, true) && level->isMatchValidAtColumnRow(column, row);
}

GameDirector* ItemGrowthControl::owningDirector() const {
  if (!GameDirector::hasInstance()) return nullptr;
  GameDirector* director = GameDirector::getInstance();
  return director->getDataPool() == level ? director : nullptr;
}

}  // namespace MatchThree
