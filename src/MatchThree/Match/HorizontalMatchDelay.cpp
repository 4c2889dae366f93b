/*
 * Keeps the state of a horizontal beam as one record with three copies of the hit: the whole
 * beam's and one per half. The setters write all three together so the halves cannot disagree.
 */
#include "MatchThree/Match/HorizontalMatchDelay.h"

#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchUUIDCreator.h"

namespace MatchThree {

void HorizontalMatchDelay::setData(int32_t column, int32_t row, float timeSet) {
  MatchEffectDelay::setData(column, row, timeSet);
  matchInfo.matchType = MatchType_Horizontal;
  matchInfoLeft.matchType = matchInfoRight.matchType = MatchType_Horizontal;
  // Copies the id out of matchInfo, so the base setData has to run first.
  matchInfoLeft.matchUUID = matchInfoRight.matchUUID = matchInfo.matchUUID;
  GapTimeEachSpread = MatchConfig::Cof_HorizontalMatchGapTime;
  LeftUUID = MatchUUIDCreator::getInstance().getUUID();
  RightUUID = MatchUUIDCreator::getInstance().getUUID();
}

void HorizontalMatchDelay::reset() {
  MatchEffectDelay::reset();
  MatchProcessTag = 0;
  MatchTimes = 0;
  LeftUUID = RightUUID = 0;
  LeftComplete = RightComplete = OriginalPosUnlock = false;
  GapTimeEachSpread = 0.0f;
  matchInfoLeft.reset();
  matchInfoRight.reset();
  // Clearing keeps the capacity that reserveForLevel set aside.
  leftLockDropList.clear();
  rightLockDropList.clear();
}

// Call this after setData, which stamps MatchType_Horizontal over any earlier kind.
void HorizontalMatchDelay::setMatchType(MatchTypeEnum matchType) {
  matchInfo.matchType = matchInfoLeft.matchType = matchInfoRight.matchType = matchType;
}

// Replaces only the shared match id; LeftUUID and RightUUID stay as setData drew them.
void HorizontalMatchDelay::setEliminateMatchID(uint64_t matchID) {
  matchInfo.matchUUID = matchInfoLeft.matchUUID = matchInfoRight.matchUUID = matchID;
}

void HorizontalMatchDelay::setAttackJam(bool attackJam) {
  matchInfo.attackJam = matchInfoLeft.attackJam = matchInfoRight.attackJam = attackJam;
}

void HorizontalMatchDelay::reserveForLevel(std::size_t cells) {
  MatchEffectDelay::reserveForLevel(cells);
  leftLockDropList.reserve(rowCells(cells));
  rightLockDropList.reserve(rowCells(cells));
}

}  // namespace MatchThree
