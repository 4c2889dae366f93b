#include "MatchThree/Model/Items/ItemWhiteChoc.h"

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

ItemWhiteChoc::ItemWhiteChoc(int32_t level) : ItemBase(ItemType_WhiteChoc, level) {
  setElementType(Ele_WhiteChoc);
  orderType = OrderType_Middle;
  MatchBaseScore = MatchConfig::Cof_Score_ItemChocolate;
}

float ItemWhiteChoc::itemMatchProcessTime() const { return MatchConfig::Cof_MatchTime_ItemChocolate; }

float ItemWhiteChoc::itemMatchRecoverTime() const {
  return HitRules::recoverTime(MatchConfig::Cof_MatchTime_ItemChocolate);
}

}  // namespace MatchThree
