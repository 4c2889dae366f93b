#include "MatchThree/Model/Items/ItemMagnet.h"

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDefine.h"

namespace MatchThree {

ItemMagnet::ItemMagnet(DirectionTypeEnum directionType) : ItemBase(ItemType_Magnet, 1) {
  setElementType(Ele_Magnet);
  orderType = OrderType_Middle;
  DirectionType = directionType;
  MatchBaseScore = MatchConfig::Cof_Score_Common;
}

float ItemMagnet::itemMatchProcessTime() const { return MatchConfig::Cof_MatchTime_Magnet; }

float ItemMagnet::itemMatchRecoverTime() const { return 0.0f; }

bool ItemMagnet::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  if (matchInfo.matchType == MatchType_Auto)
    return ItemBase::itemMatchDecreaseLevel(decreaseLevel, matchInfo);
  if (NeedMoveCount > 0 || MovingStage == 1) return false;
  ++NeedMoveCount;
  return true;
}

CoordinateInt ItemMagnet::getDirectionCoor() const {
  return MatchDefine::ConvertDirectionToCoor(DirectionType);
}

}  // namespace MatchThree
