#include "MatchThree/Elements/SeedBoxControl.h"

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/Items/ItemSeedBox.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchItem.h"

namespace MatchThree {

namespace {

constexpr int32_t kIceLevel = 2;

int32_t cellKey(int32_t column, int32_t row) { return row + column * MatchDataPool::TotalNumRows; }

ItemSpreadControl::CoverSpreadSource asSeedBox(ItemBase* item) {
  auto* box = dynamic_cast<ItemSeedBox*>(item);
  if (box == nullptr) return {};
  return {&box->NeedSow, box->getMaxLevel()};
}

constexpr ItemSpreadControl::CoverSpreadRow kRow{
    .source = Ele_SeedBox,
    .asSource = asSeedBox,
    .have = [](const MatchDataPool& pool) { return pool.getElementCount(Ele_Ice); },
    .haveCountsFlying = false,  // a flying ice is indexed already
    .need = [](const MatchDataPool& pool) { return pool.getFixedMissionNecessaryNum(Mission_Ice); },
    .excludeType = PiecesType_None,
    .spreadElement = Ele_Ice,
    .spreadLevel = kIceLevel,
    .spreadOption = 0,
    .flyTime = &MatchConfig::Cof_Time_SeedBoxSpread,
    .recoverTime = &MatchConfig::Cof_MatchRecoverTime_SeedBox,
    .postSpread =
        [](ItemBase* source, const std::vector<ItemBase*>* items) {
          MsgFactory::NewMsgSeedBoxSpread(source, items)->Post();
        },
    .postClose =
        [](const std::vector<ItemBase*>* sources) { MsgFactory::NewMsgSeedBoxClose(sources)->Post(); },
};

}  // namespace

void SeedBoxControl::initData() {
  ItemSpreadControl::initData();
  spreadingPosList.clear();
}

void SeedBoxControl::reserveForLevel(std::size_t cells) {
  ItemSpreadControl::reserveForLevel(cells);
  spreadingPosList.reserve(cells);
  // Ice on the board never outnumbers the cells: a board's worth made now serves the sowing of a level
  // that clears its ice as it goes; past it the store makes more.
  if (level != nullptr && level->getElementCount(Ele_SeedBox) > 0) stockItems(Ele_Ice, kIceLevel, cells);
}

void SeedBoxControl::checkSpread() { spreadUntilNeedCovered(kRow); }

void SeedBoxControl::findSpreadEnablePos(PiecesType excludeType) {
  (void)excludeType;
  recordSpreadEnableList.clear();
  for (int32_t column = MatchDataPool::MZ_StartColumn; column <= MatchDataPool::MZ_EndColumn; ++column) {
    for (int32_t row = MatchDataPool::MZ_StartRow; row <= MatchDataPool::MZ_EndRow; ++row) {
      if (cellTakesIce(column, row)) recordSpreadEnableList.emplace_back(column, row);
    }
  }
}

bool SeedBoxControl::cellTakesIce(int32_t column, int32_t row) const {
  if (!level->isMatchValidAtColumnRow(column, row) || !level->isExistTileMatchZone(column, row)) return false;
  if (spreadingPosList.contains(cellKey(column, row))) return false;
  const MatchItem* stack = level->getMatchItemSafe(column, row);
  if (stack == nullptr) return false;
  // A floor (such as ice) or a fixed obstacle in any layer keeps the ice out.
  for (int32_t order = OrderType_Bottom; order <= OrderType_Top; ++order) {
    const ItemBase* item = stack->getItemAtOrder(static_cast<OrderTypeEnum>(order));
    if (item != nullptr && !item->getEnableDrop()) return false;
  }
  return true;
}

void SeedBoxControl::addSpreadingItem(ItemBase* newItem, float duration) {
  if (newItem == nullptr) return;
  level->recordElement(newItem);
  // Only kept from being hit in flight: the ice holds no cell and locks no piece.
  newItem->increaseBeMatchLock();
  recordSpreadingItemList.emplace_back(newItem, StageFlying, duration);
  spreadingPosList[cellKey(newItem->Column, newItem->Row)] = true;
}

void SeedBoxControl::handleSpreadReach(ItemRecordForPending& record) {
  if (record.pendingTag != StageFlying || record.item == nullptr) return;
  ItemBase* ice = record.item;
  if (level->getMatchItemSafe(ice->Column, ice->Row) == nullptr ||
      !level->addItemToCB(ice, ice->Column, ice->Row)) {
    // Something took the floor of the cell while the ice flew: the ice is not made, so no index keeps it.
    level->removeElementTypeRecord(ice);
    level->removeElementIdRecord(ice);
  }
  spreadingPosList.erase(cellKey(ice->Column, ice->Row));
  record.pendingTag = StageArrived;
  record.duration = 0.0f;
}

void SeedBoxControl::handleSpreadLand(ItemRecordForPending& record) {
  if (record.pendingTag != StageArrived || record.item == nullptr) return;
  record.item->decreaseBeMatchLock();
  record.pendingTag = StageLanded;
}

}  // namespace MatchThree
