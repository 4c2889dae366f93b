#include "MatchThree/Model/Items/ItemSnowCake.h"

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

ItemSnowCake::ItemSnowCake(int32_t level) : ItemBase(ItemType_Snow, level) {
  setElementType(Ele_Snow);
  orderType = OrderType_Middle;
  MatchBaseScore = MatchConfig::Cof_Score_ItemSnowCake;
}

float ItemSnowCake::itemMatchProcessTime() const { return MatchConfig::Cof_MatchTime_ItemSnowCake; }

float ItemSnowCake::itemMatchRecoverTime() const {
  return HitRules::recoverTime(MatchConfig::Cof_MatchTime_ItemSnowCake);
}

}  // namespace MatchThree
