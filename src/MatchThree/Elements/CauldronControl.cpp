#include "MatchThree/Elements/CauldronControl.h"

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemMechanismBlockers.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

namespace {

constexpr int32_t kPumpkinLevel = 2;

}  // namespace

void CauldronControl::checkSpread() {
  const std::vector<ItemBase*>* cauldrons = level->getElementList(Ele_Cauldron);
  if (cauldrons == nullptr || cauldrons->empty()) return;
  int32_t pumpkins = level->getElementCount(Ele_Pumpkin);
  const int32_t need = level->getFixedMissionNecessaryNum(Mission_Pumpkin);
  bool searched = false;
  for (std::size_t i = 0; i < cauldrons->size(); ++i) {
    auto* cauldron = dynamic_cast<ItemCauldron*>((*cauldrons)[i]);
    if (cauldron == nullptr || !cauldron->NeedSpread) continue;
    if (pumpkins >= need) break;
    if (!searched) {
      findSpreadEnablePos(PiecesType_None);
      searched = true;
    }
    randomGetSpreadPos();
    if (static_cast<int32_t>(recordFindPosList.size()) < getSpreadCountEveryTime()) break;
    newCreateItemList.clear();
    for (const CoordinateInt& cell : recordFindPosList) {
      ItemBase* pumpkin = level->createElement(cell.column, cell.row, Ele_Pumpkin, kPumpkinLevel, 0, 0, 0, 0);
      if (pumpkin == nullptr) continue;
      addSpreadingItem(pumpkin, MatchConfig::Cof_Time_CauldronSpread);
      newCreateItemList.push_back(pumpkin);
    }
    recordFindPosList.clear();
    cauldron->setItemLevel(cauldron->getMaxLevel());
    cauldron->setMatchRecoverState(MatchRecover_Ing);
    cauldron->MatchRecoverTime = MatchConfig::Cof_MatchRecoverTime_Cauldron;
    cauldron->NeedSpread = false;
    MsgFactory::NewMsgCauldronSpread(cauldron, &newCreateItemList)->Post();
    newCreateItemList.clear();
    pumpkins += getSpreadCountEveryTime();
  }
  if (pumpkins < need) return;
  for (std::size_t i = 0; i < cauldrons->size(); ++i) {
    if ((*cauldrons)[i] != nullptr) (*cauldrons)[i]->setItemLevel(0);
  }
  MsgFactory::NewMsgCauldronClose(cauldrons)->Post();
  spreadOver = true;
}

}  // namespace MatchThree
