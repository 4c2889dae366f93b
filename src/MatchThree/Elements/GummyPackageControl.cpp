#include "MatchThree/Elements/GummyPackageControl.h"

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemGummy.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

void GummyPackageControl::checkSpread() {
  const std::vector<ItemBase*>* packages = level->getElementList(Ele_GummyPackage);
  if (packages == nullptr) return;
  bool searched = false;
  std::size_t i = 0;
  while (i < packages->size()) {
    auto* package = dynamic_cast<ItemGummyPackage*>((*packages)[i]);
    if (package == nullptr || package->ItemLevel() > 0 || !package->isMatchStateNone() ||
        !package->isMatchRecoverStateNone()) {
      ++i;
      continue;
    }
    // Later packages of the pass draw from what the earlier ones left.
    if (!searched) {
      findSpreadEnablePos(PiecesType_None);
      searched = true;
    }
    randomGetSpreadPos();
    if (static_cast<int32_t>(recordFindPosList.size()) < getSpreadCountEveryTime()) return;
    newCreateItemList.clear();
    for (const CoordinateInt& cell : recordFindPosList) {
      ItemBase* bear = level->createElement(cell.column, cell.row, Ele_GummyBear, 1, 0, 0, 0, 0);
      if (bear == nullptr) continue;
      addSpreadingItem(bear, MatchConfig::Cof_Time_GummyPackageSpread);
      newCreateItemList.push_back(bear);
    }
    recordFindPosList.clear();
    std::vector<ItemMultiLink*>& parts = package->getAllObject();
    for (std::size_t p = 0; p < parts.size(); ++p) {
      parts[p]->setMatchState(MatchState_Matching);
      parts[p]->MatchProcessTime = parts[p]->itemMatchProcessTime();
    }
    level->removeElementTypeRecordAtIndex(Ele_GummyPackage, static_cast<int32_t>(i));
    MsgFactory::NewMsgGummyPackageSpread(package, &newCreateItemList)->Post();
    newCreateItemList.clear();
  }
}

}  // namespace MatchThree
