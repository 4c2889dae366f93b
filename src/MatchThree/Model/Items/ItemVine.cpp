#include "MatchThree/Model/Items/ItemVine.h"

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

ItemVine::ItemVine(int32_t level) : ItemBase(ItemType_Vine, level) {
  setElementType(Ele_Vine);
  orderType = OrderType_High;
  MatchBaseScore = MatchConfig::Cof_Score_ItemVine;
  isForbidItemDropOut = true;
  isForbidItemSwap = true;
}

float ItemVine::itemMatchProcessTime() const { return MatchConfig::Cof_MatchTime_ItemVine; }

float ItemVine::itemMatchRecoverTime() const {
  return HitRules::recoverTime(MatchConfig::Cof_MatchTime_ItemVine);
}

}  // namespace MatchThree
