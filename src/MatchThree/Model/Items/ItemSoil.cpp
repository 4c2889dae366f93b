#include "MatchThree/Model/Items/ItemSoil.h"

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

ItemSoil::ItemSoil(int32_t level, int32_t groupId) : ItemBase(ItemType_Soil, level) {
  setElementType(Ele_Soil);
  orderType = OrderType_Middle;
  MatchBaseScore = MatchConfig::Cof_Score_Common;
  GroupID = groupId;
  isLinkItemAppear = true;
}

float ItemSoil::itemMatchProcessTime() const { return MatchConfig::Cof_MatchTime_ItemSoil; }

float ItemSoil::itemMatchRecoverTime() const {
  return HitRules::recoverTime(MatchConfig::Cof_MatchRecoverTime_Common);
}

}  // namespace MatchThree
