#include "MatchThree/Model/Items/ItemMushroom.h"

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

ItemMushroom::ItemMushroom(int32_t level) : ItemBase(ItemType_Mushroom, level) {
  setElementType(Ele_Mushroom);
  orderType = OrderType_Middle;
}

float ItemMushroom::itemMatchProcessTime() const { return MatchConfig::Cof_MatchTime_ItemMushroom; }

float ItemMushroom::itemMatchRecoverTime() const {
  return HitRules::recoverTime(MatchConfig::Cof_MatchTime_ItemMushroom);
}

bool ItemMushroom::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)decreaseLevel;
  (void)matchInfo;
  if (itemLevel <= 1) return false;
  itemLevel -= 1;
  itemIntoMatchRecover();
  return true;
}

}  // namespace MatchThree
