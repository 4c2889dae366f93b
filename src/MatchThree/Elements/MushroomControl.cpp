/*
 * Collects the mushrooms of the match zone together, and only when all of them are ready.
 * checkMushroomWholeMatch first tests every mushroom without changing any, then starts their
 * matches and reports them in one message; update calls it each frame when immediate collection is
 * configured.
 */
#include "MatchThree/Elements/MushroomControl.h"

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemMushroom.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

void MushroomControl::initData() {
  waitTime = 0.0f;
  wholeMatchList.clear();
}

void MushroomControl::update(float dTime) {
  if (waitTime > 0.0f) waitTime -= dTime;
  if (MatchConfig::Cof_MushroomCollectImmediately) checkMushroomWholeMatch();
}

bool MushroomControl::checkMushroomWholeMatch() {
  if (level == nullptr) return false;
  const std::vector<ItemBase*>* mushrooms = level->getElementList(Ele_Mushroom);
  if (mushrooms == nullptr || mushrooms->empty()) return false;
  auto inZone = [this](const ItemBase* item) {
    return level->isMatchZoneColumnRow(item->Column, item->Row, true);
  };
  for (const ItemBase* item : *mushrooms) {
    // Mushrooms outside the zone neither block the collection nor take part in it.
    if (item == nullptr || !inZone(item)) continue;
    // One unready mushroom stops everything: levels 1, 1 and 2 collect nothing until the last has
    // come down to 1 and recovered.
    if (item->ItemLevel() > 1 || !item->isMatchRecoverStateNone()) return false;
  }
  wholeMatchList.clear();
  for (ItemBase* item : *mushrooms) {
    auto* mushroom = dynamic_cast<ItemMushroom*>(item);
    if (mushroom == nullptr || !inZone(mushroom)) continue;
    mushroom->setMatchState(MatchState_Matching);
    mushroom->MatchProcessTime = MatchConfig::Cof_MatchTime_ItemMushroom;
    wholeMatchList.push_back(mushroom);
  }
  // With every mushroom outside the zone the test above passes with nothing to collect.
  if (wholeMatchList.empty()) return false;
  // Dropping a record shortens the element list, so the records go only once the list is walked.
  for (ItemMushroom* mushroom : wholeMatchList) level->removeElementTypeRecord(mushroom);
  MsgFactory::NewMsgMushroomWholeMatch(&wholeMatchList)->Post();
  wholeMatchList.clear();
  waitTime = MatchConfig::Cof_MatchTime_ItemMushroom;
  return true;
}

}  // namespace MatchThree
