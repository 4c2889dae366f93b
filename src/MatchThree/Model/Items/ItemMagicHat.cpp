#include "MatchThree/Model/Items/ItemMagicHat.h"

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

ItemMagicHat::ItemMagicHat(int32_t level) : ItemBase(ItemType_MagicHat, level) {
  setElementType(Ele_MagicHat);
  orderType = OrderType_Middle;
  MatchBaseScore = MatchConfig::Cof_Score_Common;
  isPermanent = true;
}

float ItemMagicHat::itemMatchProcessTime() const { return 0.0f; }

float ItemMagicHat::itemMatchRecoverTime() const {
  return HitRules::recoverTime(MatchConfig::Cof_MatchRecoverTime_MagicHat);
}

bool ItemMagicHat::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)matchInfo;
  return HitRules::armingHit(*this, NeedSpread, decreaseLevel);
}

}  // namespace MatchThree
