/*
 * Configures the shared item-breaking control for bushes: the cells a break covers, level 2 ice as
 * what it creates, and the break's duration. The overrides supply the cell test and the message.
 */
#include "MatchThree/Elements/BushControl.h"

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/ItemBase.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

BushControl::BushControl(MatchDataPool* level) : ItemBreakControl(level) {
  breakRangeOffsetPos.insert(breakRangeOffsetPos.end(), BushBreakOffsetPos.begin(), BushBreakOffsetPos.end());
  breakEleType = Ele_Bush;
  breakCreateEleType = Ele_Ice;
  breakCreateEleLevel = 2;
  breakCreateMissionType = Mission_Ice;
  breakDuration = MatchConfig::Cof_Time_BushBreak;
}

bool BushControl::isBreakEnableAtColumnRow(int32_t column, int32_t row) {
  return isIceBreakEnableAtColumnRow(column, row);
}

// The message gets the bush's cell, not the item itself.
void BushControl::onItemBreaked(ItemBase* item, const std::vector<ItemBase*>* createOrUpgradeItemList) {
  MsgFactory::NewMsgBushBreak(item->getCell(), createOrUpgradeItemList)->Post();
}

}  // namespace MatchThree
