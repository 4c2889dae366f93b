/*
 * Sets up the shared item break for flower pots: which cells a break covers, what it leaves there
 * and how long it lasts.
 */
#include "MatchThree/Elements/FlowerPotControl.h"

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

FlowerPotControl::FlowerPotControl(MatchDataPool* level) : ItemBreakControl(level) {
  // Appended in array order, the pot's own cell first.
  breakRangeOffsetPos.insert(breakRangeOffsetPos.end(), PotBreakOffsetPos.begin(), PotBreakOffsetPos.end());
  breakEleType = Ele_FlowerPot;
  breakCreateEleType = Ele_Ice;
  breakCreateEleLevel = 1;
  breakCreateMissionType = Mission_Ice;
  breakDuration = MatchConfig::Cof_Time_FlowerPotBreak;
}

bool FlowerPotControl::isBreakEnableAtColumnRow(int32_t column, int32_t row) {
  // The inherited ice test decides which cells can take the new ice.
  return isIceBreakEnableAtColumnRow(column, row);
}

void FlowerPotControl::onItemBreaked(ItemBase* item, const std::vector<ItemBase*>* createOrUpgradeItemList) {
  MsgFactory::NewMsgFlowerPotBreak(item, createOrUpgradeItemList)->Post();
}

}  // namespace MatchThree
