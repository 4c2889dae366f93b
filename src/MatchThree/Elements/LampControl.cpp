/*
 * Raises lamps in passes over the level's lamp list, where a countdown on each lamp decides
 * whether it is due. A pass comes from update when a second step set lampNeedUpgrade, or from
 * afterHandleComplete when a step was counted. A pass that raises a lamp starts a wait, and
 * handleComplete stays false until it runs out.
 */
#include "MatchThree/Elements/LampControl.h"

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemMechanismBlockers.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

void LampControl::initData() {
  ItemGrowthControl::initData();
  waitLampUpgradeTime = 0.0f;
  lampNeedUpgrade = false;
  happenUpgradeList.clear();
}

void LampControl::reserveForLevel(std::size_t cells) {
  ItemGrowthControl::reserveForLevel(cells);
  happenUpgradeList.reserve(cells);
}

void LampControl::happenConsumeStep() {
  // A second step before the board settled: the first one's pass is due now.
  if (countUsedStep()) lampNeedUpgrade = true;
}

void LampControl::update(float dTime) {
  // The wait ticks before the pass below, so a wait started in this frame keeps its full length.
  if (waitLampUpgradeTime > 0.0f) waitLampUpgradeTime -= dTime;
  tickGrowingItems(dTime);
  if (lampNeedUpgrade) {
    tryLampAutoUpgrade();
    lampNeedUpgrade = false;
  }
}

bool LampControl::handleComplete() { return !lampNeedUpgrade && waitLampUpgradeTime <= 0.0f; }

bool LampControl::afterHandleComplete() {
  if (usedStep == 0) return false;
  // Cleared before the pass, so another call without a new step returns false.
  usedStep = 0;
  return tryLampAutoUpgrade();
}

bool LampControl::tryLampAutoUpgrade() {
  const std::vector<ItemBase*>* lamps = level->getElementList(Ele_Lamp);
  if (lamps == nullptr || lamps->empty()) return false;
  happenUpgradeList.clear();
  for (ItemBase* item : *lamps) {
    auto* lamp = dynamic_cast<ItemLamp*>(item);
    if (lamp == nullptr || !isActiveCell(lamp->Column, lamp->Row)) continue;
    lamp->decreaseRecoverCountDown();
    // Still counting down: a hit reached it since the last pass.
    if (lamp->getRecoverCountDown() > 0) continue;
    // The countdown restarts even when tryUpgrade then refuses, so such a lamp goes through it
    // again before its next try.
    lamp->resetRecoverCountDown();
    if (!lamp->tryUpgrade()) continue;
    happenUpgradeList.push_back(lamp);
    holdGrowingItem(lamp, MatchConfig::Cof_MatchTime_ItemLamp);
  }
  if (happenUpgradeList.empty()) return false;
  waitLampUpgradeTime = MatchConfig::Cof_Time_LampAutoUpgrade;
  MsgFactory::NewMsgLampAutoUpgrade(&happenUpgradeList)->Post();
  happenUpgradeList.clear();
  return true;
}

}  // namespace MatchThree
