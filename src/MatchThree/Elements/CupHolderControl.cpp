/*
 * Sorts the level's cup holders by group id at the start, then checks in each update which groups
 * have no holder above level 0. Such a group starts matching as a whole, is reported once and is
 * dropped from the list, so later updates do not meet it again.
 */
#include "MatchThree/Elements/CupHolderControl.h"

#include <algorithm>

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemSingleCellBlockers.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

void CupHolderControl::readyBeforeInitChessBoard() {
  itemCupHolderGroupList.clear();
  if (level == nullptr) return;
  const std::vector<ItemBase*>* holders = level->getElementList(Ele_CupHolder);
  if (holders == nullptr) return;
  for (ItemBase* item : *holders) {
    if (auto* holder = dynamic_cast<ItemCupHolder*>(item))
      itemCupHolderGroupList[holder->GroupID].push_back(holder);
  }
}

void CupHolderControl::reserveForLevel(std::size_t cells) {
  (void)cells;
  // Sized by the number of groups, so it reserves room only if the groups are already collected.
  needRemoveGroupIDs.reserve(itemCupHolderGroupList.size());
}

void CupHolderControl::deleteData() {
  itemCupHolderGroupList.clear();
  needRemoveGroupIDs.clear();
  level = nullptr;
}

void CupHolderControl::update(float dTime) {
  (void)dTime;
  if (level == nullptr) return;
  for (auto& [groupID, holders] : itemCupHolderGroupList) {
    const bool standing = std::any_of(holders.begin(), holders.end(),
                                      [](const ItemCupHolder* h) { return h->ItemLevel() > 0; });
    if (standing) continue;
    for (ItemCupHolder* holder : holders) {
      holder->setMatchState(MatchState_Matching);
      holder->MatchProcessTime = MatchConfig::Cof_MatchTime_ItemCupHolder;
      level->removeElementTypeRecord(holder);
    }
    // The ids are noted here and erased after the loop, since erasing a group now would disturb
    // the map being walked.
    needRemoveGroupIDs.push_back(groupID);
    MsgFactory::NewMsgCupHolderBroken(groupID)->Post();
  }
  for (const int32_t groupID : needRemoveGroupIDs) itemCupHolderGroupList.erase(groupID);
  needRemoveGroupIDs.clear();
}

}  // namespace MatchThree
