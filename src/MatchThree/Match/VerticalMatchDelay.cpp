/*
 * Keeps a beam and its two halves in step: the setters write all three hit copies together, while
 * each half has its own id, completion flag and held cells. reset comes before setData on reuse,
 * since setData clears no progress.
 */
#include "MatchThree/Match/VerticalMatchDelay.h"

#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchUUIDCreator.h"

namespace MatchThree {

void VerticalMatchDelay::setData(int32_t column, int32_t row, float timeSet) {
  MatchEffectDelay::setData(column, row, timeSet);
  matchInfo.matchType = MatchType_Vertical;
  matchInfoTop.matchType = matchInfoBottom.matchType = MatchType_Vertical;
  // Both halves take the id matchInfo holds at this point, so the three copies agree.
  matchInfoTop.matchUUID = matchInfoBottom.matchUUID = matchInfo.matchUUID;
  GapTimeEachSpread = MatchConfig::Cof_VerticalMatchGapTime;
  TopUUID = MatchUUIDCreator::getInstance().getUUID();
  BottomUUID = MatchUUIDCreator::getInstance().getUUID();
}

void VerticalMatchDelay::reset() {
  MatchEffectDelay::reset();
  MatchProcessTag = 0;
  MatchTimes = 0;
  TopUUID = BottomUUID = 0;
  TopComplete = BottomComplete = OriginalPosUnlock = false;
  GapTimeEachSpread = 0.0f;
  matchInfoTop.reset();
  matchInfoBottom.reset();
  topLockDropList.clear();
  bottomLockDropList.clear();
}

void VerticalMatchDelay::setMatchType(MatchTypeEnum matchType) {
  // Has to follow setData, which would stamp MatchType_Vertical over it.
  matchInfo.matchType = matchInfoTop.matchType = matchInfoBottom.matchType = matchType;
}

void VerticalMatchDelay::setEliminateMatchID(uint64_t matchID) {
  matchInfo.matchUUID = matchInfoTop.matchUUID = matchInfoBottom.matchUUID = matchID;
}

void VerticalMatchDelay::setAttackJam(bool attackJam) {
  matchInfo.attackJam = matchInfoTop.attackJam = matchInfoBottom.attackJam = attackJam;
}

void VerticalMatchDelay::reserveForLevel(std::size_t cells) {
  MatchEffectDelay::reserveForLevel(cells);
  // Each half gets the full columnCells amount, since an origin near one end leaves most of the
  // column to one side.
  topLockDropList.reserve(columnCells(cells));
  bottomLockDropList.reserve(columnCells(cells));
}

}  // namespace MatchThree
