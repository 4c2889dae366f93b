/*
 * Applies timed effects to single cells: a handler steps its record and calls in here for each
 * cell a blast or beam reaches. An accepted cell first gets one ForbidFill count, then the hit,
 * then its fences are tried. The count outlives the call, so the keeper of the list of held cells
 * must take it off later, once per entry.
 */
#include "MatchThree/Match/MatchHandlerBase.h"

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Elements/ItemFenceControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Match/MatchEffectDelay.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/BlockBase.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchDefine.h"

namespace MatchThree {

void MatchHandlerBase::matchFence(const MatchInfoDef& matchInfo, int32_t column, int32_t row,
                                  CoordinateInt side) {
  if (!GameDirector::hasInstance()) return;
  GameDirector* owner = GameDirector::getInstance();
  // Fences belong to the director, so they are tried only when its match control is the one this
  // handler serves.
  if (owner->getMatchControl() != match || owner->getItemFenceControl() == nullptr) return;
  owner->getItemFenceControl()->tryMatchItemFence(matchInfo, column, row, side);
}

bool MatchHandlerBase::tryBombTypeMatch(MatchInfoDef& matchInfo, int32_t column, int32_t row) {
  if (!level->isMatchZoneColumnRow(column, row, true) || !level->isMatchValidAtColumnRow(column, row)) {
    return false;
  }
  if (level->isExistTile(column, row)) {
    MsgFactory::NewMsgMatchPosHighLight(column, row, matchInfo.matchType)->Post();
  }
  // The hold comes before the hit, so that a cell emptied by the hit is not refilled while the
  // blast goes on.
  level->increaseStateAtColumnRow(column, row, ChessBoardState_ForbidFill, 1);
  match->fixedPosHappenEffectMatch(matchInfo, column, row, true);
  for (const CoordinateInt& side : MatchDefine::FourCoorDirectionList)
    matchFence(matchInfo, column, row, side);
  return true;
}

void MatchHandlerBase::spreadLineArm(MatchEffectDelay& record, int32_t column, int32_t row, bool& complete,
                                     std::vector<CoordinateInt>& lockList, MatchInfoDef& matchInfo,
                                     uint64_t armID, CoordinateInt originSide, MatchTypeEnum passType) {
  if (complete) return;
  // Both bounds are inclusive. The arm ends before taking a hold, so lockList names held cells
  // only.
  if (column < MatchDataPool::MZ_StartColumn || column > MatchDataPool::MZ_EndColumn ||
      row < MatchDataPool::MZ_StartRow || row > MatchDataPool::MZ_EndRow) {
    complete = true;
    return;
  }
  level->increaseStateAtColumnRow(column, row, ChessBoardState_ForbidFill, 1);
  lockList.push_back(CoordinateInt{column, row});
  const std::vector<CoordinateInt>& skip = record.getNeedSkipPosList();
  // A skipped cell does not stop the arm, since the liquorice test is in the other branch.
  if (!skip.empty() && MatchDataPool::isContainCoordinate(skip, column, row)) {
    match->handleEffectMatchCreateJam(matchInfo, column, row, false);
  } else {
    if (level->isExistTileMatchZone(column, row)) {
      MsgFactory::NewMsgMatchPosHighLight(column, row, matchInfo.matchType)->Post();
    }
    BlockBase* hit = match->fixedPosHappenEffectMatch(matchInfo, column, row, true);
    // With Cof_CrossMatchBreakEnable false, an arm whose matchType equals passType runs on through
    // liquorice; with it true, the same arm stops there.
    const bool passes = matchInfo.matchType == passType && !MatchConfig::Cof_CrossMatchBreakEnable;
    if (hit != nullptr && hit->ElementType() == Ele_Liquorice && !passes) {
      complete = true;
      MsgFactory::NewMsgLineMatchBroken(armID, column, row)->Post();
    }
  }
  matchFence(matchInfo, column, row, originSide);
}

void MatchHandlerBase::releaseCell(CoordinateInt cell) {
  level->decreaseStateAtColumnRow(cell.column, cell.row, ChessBoardState_ForbidFill, 1);
}

}  // namespace MatchThree
