/*
 * Finds houses at level 0 that are neither matching nor recovering, and trades each for a batch of
 * collectables. For each such house the cells kept under its number are filtered into the
 * candidate list, the base class draws from it, and the drawn cells receive collectables that fly
 * in. The house then starts matching and leaves the element index, which is what keeps it from
 * releasing twice.
 */
#include "MatchThree/Elements/PenguinHouseControl.h"

#include <algorithm>

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemPenguinHouse.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

namespace {

constexpr int32_t kCollectableLevel = 1;

}  // namespace

void PenguinHouseControl::reserveForLevel(std::size_t cells) {
  ItemSpreadControl::reserveForLevel(cells);
  // Each house releases once, so every collectable of the level is made now.
  const int32_t houses = level == nullptr ? 0 : level->getElementCount(Ele_PenguinHouse);
  if (houses > 0) {
    // Two houses at three collectables each stock 6, or fewer if the board has fewer cells. The
    // inner max stops a negative count from becoming a huge size_t.
    stockItems(Ele_CollectA, kCollectableLevel,
               std::min(cells, static_cast<std::size_t>(houses) *
                                   static_cast<std::size_t>(std::max(getSpreadCountEveryTime(), 0))));
  }
}

void PenguinHouseControl::findSpreadEnablePos(int32_t penguinHouseNumberId) {
  recordSpreadEnableList.clear();
  const std::vector<CoordinateInt>* cells = level->couldRandomPenguinPosDic.tryGet(penguinHouseNumberId);
  if (cells == nullptr) return;
  for (std::size_t i = 0; i < cells->size(); ++i) {
    const CoordinateInt& cell = (*cells)[i];
    // A cell listed twice would be drawn twice and take two collectables.
    if (std::find(recordSpreadEnableList.begin(), recordSpreadEnableList.end(), cell) !=
        recordSpreadEnableList.end())
      continue;
    if (checkSpreadEnablePos(cell.column, cell.row, PiecesType_None)) recordSpreadEnableList.push_back(cell);
  }
}

void PenguinHouseControl::checkSpread() {
  const std::vector<ItemBase*>* houses = level->getElementList(Ele_PenguinHouse);
  if (houses == nullptr) return;
  std::size_t i = 0;
  // The index moves on only past a house that is skipped. A released house is taken out at i, so i
  // must stay put to reach the house that is there next.
  while (i < houses->size()) {
    auto* house = dynamic_cast<ItemPenguinHouse*>((*houses)[i]);
    if (house == nullptr || house->ItemLevel() > 0 || !house->isMatchStateNone() ||
        !house->isMatchRecoverStateNone()) {
      ++i;
      continue;
    }
    findSpreadEnablePos(house->getNumberId());
    randomGetSpreadPos();
    // Too few free cells: this house and the ones after it wait for a later frame.
    if (static_cast<int32_t>(recordFindPosList.size()) < getSpreadCountEveryTime()) return;
    newCreateItemList.clear();
    for (const CoordinateInt& cell : recordFindPosList) {
      ItemBase* collectable = newSpreadElement(Ele_CollectA, cell.column, cell.row, kCollectableLevel, 0);
      // A collectable that could not be made is left out; the house still matches out with the
      // others.
      if (collectable == nullptr) continue;
      addSpreadingItem(collectable, MatchConfig::Cof_Time_CollectionCreateFly);
      newCreateItemList.push_back(collectable);
    }
    recordFindPosList.clear();
    house->allIntoMatching();
    house->setAllMatchProcessTime(house->itemMatchProcessTime());
    // The removal goes by position, so i must still be this house's place in the list.
    level->removeElementTypeRecordAtIndex(Ele_PenguinHouse, static_cast<int32_t>(i));
    MsgFactory::NewMsgPenguinCreate(house, &newCreateItemList)->Post();
    newCreateItemList.clear();
  }
}

}  // namespace MatchThree
