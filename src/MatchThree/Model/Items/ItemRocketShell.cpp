/*
 * Wears the level down to 1, then switches to waiting and starts a timer that decreaseCDTime runs
 * down.
 */
#include "MatchThree/Model/Items/ItemRocketShell.h"

#include "MatchThree/Model/Items/ItemTraitsFamily2.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

ItemRocketShell::ItemRocketShell(int32_t level, PlaceTypeEnum placeType)
    : ItemWithTraits(itemTraitsFamily2(ItemType_RocketShell), ItemType_RocketShell, level),
      PlaceType(placeType) {}

bool ItemRocketShell::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)decreaseLevel;
  (void)matchInfo;
  // Hits during the wait are refused, so they cannot restart the timer.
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
  if (CutDownTime <= 0.0f) return false;
  // The timer may end below zero: 0.25 minus 0.5 leaves -0.25 and returns true, and the next call
  // returns false.
  CutDownTime -= dTime;
  return true;
}

}  // namespace MatchThree
