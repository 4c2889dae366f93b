/*
 * Sets up the shared item-breaking control so that a broken pot leaves level 1 butter, and narrows
 * the base class's cell test by what lies in the cell's top and middle layers.
 */
#include "MatchThree/Elements/ButterPotControl.h"

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

ButterPotControl::ButterPotControl(MatchDataPool* level) : ItemBreakControl(level) {
  breakRangeOffsetPos.insert(breakRangeOffsetPos.end(), PotBreakOffsetPos.begin(), PotBreakOffsetPos.end());
  breakEleType = Ele_ButterPot;
  breakCreateEleType = Ele_Butter;
  breakCreateEleLevel = 1;
  breakCreateMissionType = Mission_Butter;
  breakDuration = MatchConfig::Cof_Time_ButterPotBreak;
}

// Butter already on top lets the cell go on to the middle-layer tests, while a different top item
// rejects it. Without a middle item the cell is accepted at once; permanent items, linked items
// and the three kinds listed last reject it.
bool ButterPotControl::isBreakEnableAtColumnRow(int32_t column, int32_t row) {
  if (!ItemBreakControl::isBreakEnableAtColumnRow(column, row)) return false;
  const ItemBase* top = level->getTopOrderItem(column, row, true);
  if (top != nullptr && top->ElementType() != Ele_Butter) return false;
  const ItemBase* middle = level->getMidOrderItem(column, row, true);
  if (middle == nullptr) return true;
  if (middle->IsPermanent() || middle->IsLinkItemAppear() || middle->IsMultiLinkItem) return false;
  const MyElement kind = middle->ElementType();
  return kind != Ele_UFOLauncher && kind != Ele_Magnet && kind != Ele_MagneticLine;
}

void ButterPotControl::onItemBreaked(ItemBase* item, const std::vector<ItemBase*>* createOrUpgradeItemList) {
  MsgFactory::NewMsgButterPotBreak(item, createOrUpgradeItemList)->Post();
}

}  // namespace MatchThree
