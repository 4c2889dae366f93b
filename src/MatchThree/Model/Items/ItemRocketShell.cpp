#include "MatchThree/Model/Items/ItemRocketShell.h"

#include "MatchThree/Model/Items/HitRuleHelpers.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

ItemRocketShell::ItemRocketShell(int32_t level, PlaceTypeEnum placeType)
    : ItemBase(ItemType_RocketShell, level) {
  setElementType(Ele_RocketShell);
  orderType = OrderType_Middle;
  PlaceType = placeType;
}

float ItemRocketShell::itemMatchProcessTime() const { return 0.0f; }

float ItemRocketShell::itemMatchRecoverTime() const { return MatchConfig::Cof_MatchRecoverTime_RocketShell; }

bool ItemRocketShell::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)decreaseLevel;
  (void)matchInfo;
  if (RocketShellState != RS_State_Normal) return false;
  // The last level arms the launch; a shell never goes below it.
  if (itemLevel <= 1) {
    RocketShellState = RS_State_WaitLaunch;
    CutDownTime = MatchConfig::Cof_RocketShellWaitLuanchTime;
  } else {
    itemLevel -= 1;
    itemIntoMatchRecover();
  }
  return true;
}

bool ItemRocketShell::decreaseCDTime(float dTime) {
  if (CutDownTime > 0.0f) {
    CutDownTime -= dTime;
    return true;
  }
  return false;
}

}  // namespace MatchThree
