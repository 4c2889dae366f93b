#include "MatchThree/Model/Items/ItemUFOLauncher.h"

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

ItemUFOLauncher::ItemUFOLauncher(int32_t level) : ItemBase(ItemType_UFOLauncher, level) {
  setElementType(Ele_UFOLauncher);
  orderType = OrderType_Middle;
  MatchBaseScore = MatchConfig::Cof_Score_Common;
}

float ItemUFOLauncher::itemMatchProcessTime() const { return MatchConfig::Cof_MatchTime_ItemUFOLauncher; }

float ItemUFOLauncher::itemMatchRecoverTime() const {
  return HitRules::recoverTime(MatchConfig::Cof_MatchRecoverTime_Common);
}

bool ItemUFOLauncher::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)decreaseLevel;
  (void)matchInfo;
  itemIntoMatchRecover();
  return true;
}

}  // namespace MatchThree
