#include "MatchThree/Model/Items/ItemPoppingCandy.h"

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

ItemPoppingCandy::ItemPoppingCandy(int32_t level) : ItemBase(ItemType_PoppingCandy, level) {
  setElementType(Ele_PoppingCandy);
  orderType = OrderType_Middle;
}

float ItemPoppingCandy::itemMatchProcessTime() const { return MatchConfig::Cof_MatchTime_ItemPoppingCandy; }

float ItemPoppingCandy::itemMatchRecoverTime() const {
  return HitRules::recoverTime(MatchConfig::Cof_MatchRecoverTime_PoppingCandy);
}

}  // namespace MatchThree
