#include "MatchThree/Model/Items/ItemNewMushroom.h"

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

ItemNewMushroom::ItemNewMushroom(int32_t level) : ItemBase(ItemType_NewMushroom, level) {
  setElementType(Ele_NewMushroom);
  orderType = OrderType_Middle;
  MatchBaseScore = MatchConfig::Cof_Score_Common;
}

float ItemNewMushroom::itemMatchProcessTime() const { return MatchConfig::Cof_MatchTime_Common; }

float ItemNewMushroom::itemMatchRecoverTime() const {
  return HitRules::recoverTime(MatchConfig::Cof_MatchRecoverTime_Common);
}

}  // namespace MatchThree
