/*
 * Lets collection creators that have been hit down send out a collectable and then refill or go.
 * checkSpread() walks the live creator list, searches the free creation cells at most once per
 * pass, and draws from that result for each creator that is due. New collectables are handed to
 * the base class as spreading items for the length of their flight, and a message reports each
 * creation.
 */
#include "MatchThree/Elements/CollectionCreatorControl.h"

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemCollectionCreator.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

void CollectionCreatorControl::findSpreadEnablePos() {
  recordSpreadEnableList.clear();
  const std::vector<CoordinateInt>& cells = level->couldRandomCollectionCreatePosList;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (checkSpreadEnablePos(cells[i].column, cells[i].row, PiecesType_None))
      recordSpreadEnableList.push_back(cells[i]);
  }
}

void CollectionCreatorControl::checkSpread() {
  const std::vector<ItemBase*>* creators = level->getElementList(Ele_CollectionCreator);
  if (creators == nullptr || creators->empty()) return;
  bool searched = false;
  std::size_t i = 0;
  while (i < creators->size()) {
    auto* creator = dynamic_cast<ItemCollectionCreator*>((*creators)[i]);
    // Only a creator at level 1 or below, neither matching nor recovering, is due; the rest are
    // stepped over.
    if (creator == nullptr || creator->ItemLevel() > 1 || !creator->isMatchStateNone() ||
        !creator->isMatchRecoverStateNone()) {
      ++i;
      continue;
    }
    if (!searched) {
      findSpreadEnablePos();
      searched = true;
    }
    randomGetSpreadPos();
    // Too few free cells end the whole pass, since later creators would draw from the same cells.
    // The creator has not been changed yet, so it is still due at the next call.
    if (static_cast<int32_t>(recordFindPosList.size()) < getSpreadCountEveryTime()) return;
    newCreateItemList.clear();
    for (const CoordinateInt& cell : recordFindPosList) {
      ItemBase* collectable = level->createElement(cell.column, cell.row, Ele_CollectA, 1, 0, 0, 0, 0);
      if (collectable == nullptr) continue;
      addSpreadingItem(collectable, MatchConfig::Cof_Time_CollectionCreateFly);
      newCreateItemList.push_back(collectable);
    }
    recordFindPosList.clear();
    creator->setItemLevel(ItemCollectionCreator::CC_Max_Level);
    creator->setRemainCollectionCreateNum(creator->getRemainCollectionCreateNum() - 1);
    bool removed = false;
    if (creator->getRemainCollectionCreateNum() <= 0) {
      // The last collectable has been sent: from 1 the count falls to 0, and the linked parts
      // start matching together, each with its own process time.
      std::vector<ItemMultiLink*>& parts = creator->getAllObject();
      for (std::size_t p = 0; p < parts.size(); ++p) {
        parts[p]->setMatchState(MatchState_Matching);
        parts[p]->MatchProcessTime = parts[p]->itemMatchProcessTime();
      }
      level->removeElementTypeRecordAtIndex(Ele_CollectionCreator, static_cast<int32_t>(i));
      removed = true;
    } else {
      // Under match model 2 the creator refills at once.
      if (MatchConfig::Cof_MatchModel != 2 && MatchConfig::Cof_MatchTime_ItemCollectionCreate > 0.0f) {
        // The recover state keeps the creator out of the following passes through the test at the
        // top of the loop.
        creator->setMatchRecoverState(MatchRecover_Ing);
        creator->MatchRecoverTime = MatchConfig::Cof_MatchTime_ItemCollectionCreate;
      }
    }
    MsgFactory::NewMsgItemCollectionCreate(creator, &newCreateItemList)->Post();
    newCreateItemList.clear();
    // Removing the record has already put another entry, or the end of the list, at i; stepping on
    // would skip a creator.
    if (!removed) ++i;
  }
}

}  // namespace MatchThree
