/*
 * Grows lanterns one level per owed change unless a match count shows they were hit. Lanterns that
 * grew are gathered in one list, which is announced in a single message and starts the change
 * wait; if none grew, neither happens.
 */
#include "MatchThree/Elements/LanternControl.h"

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemMovableGoals.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

namespace {
// A lantern at this level or below grows by one.
constexpr int32_t kGrowLimit = 1;
}  // namespace

void LanternControl::resetCountMatch() {
  const std::vector<ItemBase*>* lanterns = level->getElementList(Ele_Lantern);
  if (lanterns == nullptr) return;
  for (ItemBase* item : *lanterns) {
    if (auto* lantern = dynamic_cast<ItemLantern*>(item)) lantern->CountMatched = 0;
  }
}

void LanternControl::tryHandleChange() {
  if (!takeOwedChange()) return;
  const std::vector<ItemBase*>* lanterns = level->getElementList(Ele_Lantern);
  if (lanterns == nullptr || lanterns->empty()) return;
  happenChangedList.clear();
  for (ItemBase* item : *lanterns) {
    auto* lantern = dynamic_cast<ItemLantern*>(item);
    if (lantern == nullptr || !isChangeCell(lantern->Column, lantern->Row)) continue;
    if (lantern->CountMatched > 0) {
      // A hit costs the lantern this pass only: its count returns to zero, so without a new hit it
      // can grow at the next one.
      lantern->CountMatched = 0;
    } else if (lantern->ItemLevel() <= kGrowLimit) {
      // The limit of 1 is tested before the increase, so level 0 becomes 1, 1 becomes 2, and 2
      // stays.
      lantern->setItemLevel(lantern->ItemLevel() + 1);
      happenChangedList.push_back(lantern);
    }
  }
  if (happenChangedList.empty()) return;
  changeWaitTime = MatchConfig::Cof_Time_LanternChange;
  MsgFactory::NewMsgLanternAutoUpgrade(&happenChangedList)->Post();
  happenChangedList.clear();
}

}  // namespace MatchThree
