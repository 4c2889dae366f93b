/*
 * Supplies the callback that spreadFromBrokenSources runs for a broken package: it makes a bear at
 * each chosen cell, then starts the package's own match.
 */
#include "MatchThree/Elements/GummyPackageControl.h"

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemGummy.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

void GummyPackageControl::checkSpread() {
  spreadFromBrokenSources<ItemGummyPackage>(
      Ele_GummyPackage, [this](ItemGummyPackage* package, int32_t index) {
        newCreateItemList.clear();
        for (const CoordinateInt& cell : recordFindPosList) {
          ItemBase* bear = level->createElement(cell.column, cell.row, Ele_GummyBear, 1, 0, 0, 0, 0);
          if (bear == nullptr) continue;
          addSpreadingItem(bear, MatchConfig::Cof_Time_GummyPackageSpread);
          newCreateItemList.push_back(bear);
        }
        recordFindPosList.clear();
        std::vector<ItemMultiLink*>& parts = package->getAllObject();
        // Every linked part gets its own state and process time, so the whole package goes into
        // its match together.
        for (std::size_t p = 0; p < parts.size(); ++p) {
          parts[p]->setMatchState(MatchState_Matching);
          parts[p]->MatchProcessTime = parts[p]->itemMatchProcessTime();
        }
        // Taking the package off the type list keeps it from being picked as a source again.
        level->removeElementTypeRecordAtIndex(Ele_GummyPackage, index);
        MsgFactory::NewMsgGummyPackageSpread(package, &newCreateItemList)->Post();
        newCreateItemList.clear();
      });
}

}  // namespace MatchThree
