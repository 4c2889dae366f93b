/*
 * Sets up candy cane cells and takes hits for the canes and for their machine. A cane cell hands
 * its hit to lineMatchDecreaseLevel, while the machine stores the hit in matchRecordList and
 * lowers nothing. The machine asks its base class about a match only while RemainCandyCaneCount is
 * above 0; at 0 it turns down every kind of match.
 */
#include "MatchThree/Model/Items/ItemCandyCane.h"

#include <algorithm>

#include "MatchThree/Model/Items/ItemTraitsFamily1.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

ItemCandyCane::ItemCandyCane(int32_t column, int32_t row, CoordinateInt linkedPosA, CoordinateInt linkedPosB)
    : ItemWithTraits(itemTraitsFamily1(ItemType_CandyCane), linkedPosA, linkedPosB) {
  IsLinkCompleted = false;
  setColumnRow(column, row);
}

float ItemCandyCane::itemMatchProcessTime() const {
  // A direction other than top or down, including the default Direction_None, gets the horizontal
  // time.
  return DirectionType == Direction_Top || DirectionType == Direction_Down
             ? MatchConfig::Cof_MatchTime_ItemCandyCaneVer
             : MatchConfig::Cof_MatchTime_ItemCandyCaneHor;
}

bool ItemCandyCane::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  return lineMatchDecreaseLevel(decreaseLevel, matchInfo);
}

void ItemCandyCane::SetAsReality() {
  RealityObject = nullptr;
  linkedList.clear();
  allObjectList.clear();
}

void ItemCandyCane::InitRealtityLevel(int32_t level) {
  itemLevel = level;
  RemainCount = level;
  IsWork = false;
  WorkDuration = 0.0f;
  // The ring gets one entry per level, so a root of level 3 has 3.
  setBrokenIdRing(level, -1);
}

ItemCandyCaneMachine::ItemCandyCaneMachine(int32_t column, int32_t row)
    : ItemWithTraits(itemTraitsFamily1(ItemType_CandyCaneMachine), ItemType_CandyCaneMachine, 1) {
  setIsPermanent(true);
  setColumnRow(column, row);
}

bool ItemCandyCaneMachine::itemNeedEffectMatch(MatchTypeEnum matchType) {
  return RemainCandyCaneCount > 0 && ItemWithTraits::itemNeedEffectMatch(matchType);
}

bool ItemCandyCaneMachine::itemNeedPiecesRoundMatch(PiecesType matchType) {
  return RemainCandyCaneCount > 0 && ItemWithTraits::itemNeedPiecesRoundMatch(matchType);
}

bool ItemCandyCaneMachine::itemNeedEffectRoundMatch(const MatchRoundInfoDef& matchRoundInfo) {
  return RemainCandyCaneCount > 0 && ItemWithTraits::itemNeedEffectRoundMatch(matchRoundInfo);
}

bool ItemCandyCaneMachine::itemMatchDecreaseLevel(int32_t decreaseLevel, MatchInfoDef matchInfo) {
  (void)decreaseLevel;
  // No match ID is compared here, so two hits from one match leave two records.
  matchRecordList.push_back(matchInfo);
  return true;
}

}  // namespace MatchThree
