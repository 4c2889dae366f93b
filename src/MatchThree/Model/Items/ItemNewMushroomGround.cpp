#include "MatchThree/Model/Items/ItemNewMushroomGround.h"

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

ItemNewMushroomGround::ItemNewMushroomGround(int32_t level) : ItemBase(ItemType_NewMushroomGround, level) {
  setElementType(Ele_NewMushroomGround);
  orderType = OrderType_Bottom;
  MatchBaseScore = MatchConfig::Cof_Score_Common;
}

float ItemNewMushroomGround::itemMatchProcessTime() const { return MatchConfig::Cof_MatchTime_Common; }

float ItemNewMushroomGround::itemMatchRecoverTime() const {
  return HitRules::recoverTime(MatchConfig::Cof_MatchRecoverTime_Common);
}

}  // namespace MatchThree
