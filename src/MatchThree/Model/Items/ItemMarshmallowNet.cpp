#include "MatchThree/Model/Items/ItemMarshmallowNet.h"

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

ItemMarshmallowNet::ItemMarshmallowNet(int32_t level) : ItemBase(ItemType_Marshmallow_Net, level) {
  setElementType(Ele_Marshmallow_Net);
  orderType = OrderType_High;
  MatchBaseScore = MatchConfig::Cof_Score_ItemMarshmallow;
  isForbidItemDropOut = true;
  isForbidItemSwap = true;
}

float ItemMarshmallowNet::itemMatchProcessTime() const {
  return MatchConfig::Cof_MatchTime_ItemMarshmallow_Net;
}

float ItemMarshmallowNet::itemMatchRecoverTime() const { return 0.0f; }

}  // namespace MatchThree
