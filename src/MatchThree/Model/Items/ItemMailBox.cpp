#include "MatchThree/Model/Items/ItemMailBox.h"

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

ItemMailBox::ItemMailBox(int32_t level) : ItemBase(ItemType_MailBox, level) {
  setElementType(Ele_MailBox);
  orderType = OrderType_Middle;
  MatchBaseScore = MatchConfig::Cof_Score_ItemMailBox;
  isPermanent = true;
}

float ItemMailBox::itemMatchProcessTime() const { return MatchConfig::Cof_MatchTime_ItemMailBox; }

float ItemMailBox::itemMatchRecoverTime() const {
  return HitRules::recoverTime(MatchConfig::Cof_MatchTime_ItemMailBox);
}

bool ItemMailBox::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)decreaseLevel;
  (void)matchInfo;
  if (itemLevel <= 0) return false;
  itemIntoMatchRecover();
  return true;
}

}  // namespace MatchThree
