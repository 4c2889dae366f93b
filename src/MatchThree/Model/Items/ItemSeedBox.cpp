#include "MatchThree/Model/Items/ItemSeedBox.h"

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

ItemSeedBox::ItemSeedBox(int32_t level) : ItemBase(ItemType_SeedBox, level) {
  setElementType(Ele_SeedBox);
  orderType = OrderType_Middle;
  MatchBaseScore = MatchConfig::Cof_Score_Common;
  isPermanent = true;
}

float ItemSeedBox::itemMatchProcessTime() const { return 0.0f; }

float ItemSeedBox::itemMatchRecoverTime() const {
  return HitRules::recoverTime(MatchConfig::Cof_MatchRecoverTime_SeedBox);
}

bool ItemSeedBox::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)matchInfo;
  return HitRules::armingHit(*this, NeedSow, decreaseLevel);
}

}  // namespace MatchThree
