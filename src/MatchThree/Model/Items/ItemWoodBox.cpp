#include "MatchThree/Model/Items/ItemWoodBox.h"

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

ItemWoodBox::ItemWoodBox(int32_t level) : ItemBase(ItemType_WoodBox, level) {
  setElementType(Ele_WoodBox);
  orderType = OrderType_Middle;
  MatchBaseScore = MatchConfig::Cof_Score_ItemSnowCake;
}

float ItemWoodBox::itemMatchProcessTime() const { return MatchConfig::Cof_MatchTime_ItemSnowCake; }

float ItemWoodBox::itemMatchRecoverTime() const {
  return HitRules::recoverTime(MatchConfig::Cof_MatchTime_ItemSnowCake);
}

}  // namespace MatchThree
