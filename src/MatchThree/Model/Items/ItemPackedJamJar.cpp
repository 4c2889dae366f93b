#include "MatchThree/Model/Items/ItemPackedJamJar.h"

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

ItemPackedJamJar::ItemPackedJamJar(int32_t level) : ItemBase(ItemType_PackedJamJar, level) {
  setElementType(Ele_PackedJamJar);
  orderType = OrderType_Middle;
  MatchBaseScore = MatchConfig::Cof_Score_Common;
  isLinkItemAppear = true;
}

float ItemPackedJamJar::itemMatchProcessTime() const { return MatchConfig::Cof_MatchTime_ConveyorBeltJam; }

float ItemPackedJamJar::itemMatchRecoverTime() const {
  return HitRules::recoverTime(MatchConfig::Cof_MatchRecoverTime_Common);
}

bool ItemPackedJamJar::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)matchInfo;
  if (itemLevel <= 0) return false;
  itemLevel = HitRules::levelAfter(itemLevel, decreaseLevel);
  itemIntoMatchRecover();
  return true;
}

}  // namespace MatchThree
