#include "MatchThree/Model/Items/ItemMiddleCommon.h"

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

ItemMiddleCommon::ItemMiddleCommon(MyElement element, int32_t level) : ItemBase(ItemType_None, level) {
  orderType = OrderType_Middle;
  setElementType(element);
  ItemType = commonItemType(element);
  MatchBaseScore = MatchConfig::Cof_Score_Common;
}

float ItemMiddleCommon::itemMatchProcessTime() const { return processTimeOf(ElementType()); }

float ItemMiddleCommon::itemMatchRecoverTime() const {
  return HitRules::recoverTime(MatchConfig::Cof_MatchRecoverTime_Common);
}

ItemTypeEnum ItemMiddleCommon::commonItemType(MyElement element) {
  switch (element) {
    case Ele_GummyBear:
      return ItemType_GummyBear;
    case Ele_Snow:
      return ItemType_Snow;
    default:
      return ItemType_None;
  }
}

float ItemMiddleCommon::processTimeOf(MyElement element) {
  switch (element) {
    case Ele_GummyBear:
      return MatchConfig::Cof_MatchTime_ItemGummy;
    case Ele_Snow:
      return MatchConfig::Cof_MatchTime_ItemSnowCake;
    default:
      return 0.0f;
  }
}

}  // namespace MatchThree
