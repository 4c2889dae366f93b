/*
 * Runs a swap from request to outcome, and handles taps on effect pieces. An accepted swap changes
 * the board model at once, joins inSwappingList and waits out a countdown. When update sees the
 * countdown end, the swap is tested on the already swapped board: it either starts match handling,
 * stays as a forced move, or is undone and waits a second time. Setting swapStep to -1 marks a
 * record as finished, and update then removes it from the list. Both cells carry a ForbidFill
 * count from acceptance until finishSwap.
 */
#include "MatchThree/Director/PiecesOperateControl.h"

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchDefine.h"
#include "MatchThree/Model/MatchSwap.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

namespace {

// Null for a missing item or one that is not a Pieces; the IsPieces flag is what makes the
// static_cast valid.
Pieces* asPieces(ItemBase* item) {
  return item != nullptr && item->IsPieces ? static_cast<Pieces*>(item) : nullptr;
}

// The middle-layer piece of a cell; null off the board.
Pieces* piecesAt(const MatchDataPool* level, int32_t column, int32_t row) {
  MatchItem* cell = level->getMatchItemSafe(column, row);
  return cell == nullptr ? nullptr : cell->getMidOrderPieces();
}

// Both directions send the same A and B positions, so a listener has to read swapBack to tell an
// undo from a move. The force, colour and same-type fields are filled for the forward move only.
void postSwapMessage(MatchSwap* swap, bool swapBack) {
  MsgSwapPieces* msg = MsgFactory::NewMsgSwapPieces(swap->PiecesA, swap->PiecesB, swap->posA.column,
                                                    swap->posA.row, swap->posB.column, swap->posB.row);
  msg->swapBack = swapBack;
  msg->swapWithEmptyTile = swap->swapWithEmptyTile;
  if (!swapBack) {
    msg->forceSwap = swap->forceSwap;
    msg->swapColorWithNormalEffect = swap->isColorEffectWithNormalEffect();
    msg->samePiecesType = swap->isSamePiecesType();
  }
  msg->Post();
}

}  // namespace

// Each row lists the three neighbours that complete a 2x2 square with the tested cell as one
// corner. The four rows go clockwise and cover the four squares that can contain that cell.
PiecesOperateControl::PiecesOperateControl(MatchDataPool* level)
    : BaseControl(level),
      checkSquareMatchOffsetList{{
          {MatchDefine::CoorDirection_Right, MatchDefine::CoorDirection_BottomRight,
           MatchDefine::CoorDirection_Bottom},
          {MatchDefine::CoorDirection_Bottom, MatchDefine::CoorDirection_BottomLeft,
           MatchDefine::CoorDirection_Left},
          {MatchDefine::CoorDirection_Left, MatchDefine::CoorDirection_TopLeft,
           MatchDefine::CoorDirection_Top},
          {MatchDefine::CoorDirection_Top, MatchDefine::CoorDirection_TopRight,
           MatchDefine::CoorDirection_Right},
      }} {}

// Gate shared by swaps and taps. Mode 1 allows one swap at a time, in the wait state only; mode 2
// also accepts input while matching, unless a profit item is due. Any other mode skips the state
// test, but the global lock, completed missions and pending auto matches still refuse.
bool PiecesOperateControl::isCurrrentSwapPiecesEnable() const {
  GameDirector* director = GameDirector::getInstance();
  const GameState state = director->MatchState();
  const int32_t mode = MatchConfig::Cof_SwapInMatching;
  if (mode == 1) {
    if (state != GameState_WaitSwap || !inSwappingList.empty()) return false;
  } else if (mode == 2) {
    const bool matchingOpen = state == GameState_Matching && !director->isNeedPutInProfitItem();
    if (state != GameState_WaitSwap && !matchingOpen) return false;
  }
  if (level->isGlobalSwapLocked()) return false;
  if (director->checkAllMissionComplete()) return false;
  MatchControl* match = director->getMatchControl();
  if (match != nullptr && match->getAutoMatchCount() > 0) return false;
  return true;
}

// Each swap in flight reserves one step, including one that is moving back, until update drops it
// from the list. With 2 steps left and 1 swap in flight another move is allowed (1 >= 2 fails);
// with 2 in flight it is refused. Levels without a step limit are not held back here.
bool PiecesOperateControl::noStepLeftForMove() const {
  if (level->MissionLimitType != MissionLimit_Step) return false;
  const int32_t remain = level->RemainStep.GetValue();
  return remain <= 0 || static_cast<int64_t>(inSwappingList.size()) >= remain;
}

// The result is false in every case, so callers can return it directly as their own refusal.
bool PiecesOperateControl::refuseWithObstruct(ItemBase* piecesA, CoordinateInt moveDirection) {
  MsgFactory::NewMsgChessBoardWillChange()->Post();
  MsgFactory::NewMsgPiecesSwapBeObstruct(piecesA, moveDirection)->Post();
  return false;
}

// True means the swap was accepted and started, not that it made a match; that is decided later in
// handleSwapPieces. A forced swap skips the colour preparation but still obeys the gate, fences,
// steps and time.
bool PiecesOperateControl::trySwapPieces(int32_t fromColumn, int32_t fromRow, int32_t toColumn, int32_t toRow,
                                         bool forceSwap) {
  if (!isCurrrentSwapPiecesEnable()) return false;
  if (!MatchDataPool::checkTwoPosAdjacent(fromColumn, fromRow, toColumn, toRow)) return false;
  GameDirector* director = GameDirector::getInstance();
  ItemBase* piecesA = director->getMidItemAtColumnRow(fromColumn, fromRow);
  ItemBase* piecesB = director->getMidItemAtColumnRow(toColumn, toRow);
  if (piecesA == nullptr || !level->isPiecesCouldSwap(piecesA)) return false;

  const CoordinateInt moveDirection = CoordinateInt(toColumn, toRow) - CoordinateInt(fromColumn, fromRow);
  // Refusals above this point are silent. From here on a movable piece was really pushed, so each
  // refusal posts the obstruct message with its direction.
  if (!level->isMatchZoneColumnRow(toColumn, toRow, true) ||
      !level->isMatchValidAtColumnRow(toColumn, toRow) || !level->isExistTile(toColumn, toRow)) {
    return refuseWithObstruct(piecesA, moveDirection);
  }
  if (piecesB == nullptr) {
    if (!MatchConfig::Cof_SwapWithEmptyPosEnable || forceSwap)
      return refuseWithObstruct(piecesA, moveDirection);
    if (level->isHaveHighThanBottomOrderItem(toColumn, toRow))
      return refuseWithObstruct(piecesA, moveDirection);
  } else if (!level->isPiecesCouldSwap(piecesB)) {
    return refuseWithObstruct(piecesA, moveDirection);
  }
  if (level->ExistFenceThisRound && level->checkItemFenceExist(fromColumn, fromRow, moveDirection)) {
    return refuseWithObstruct(piecesA, moveDirection);
  }
  // Tested before the new swap joins inSwappingList, so the count covers earlier swaps only.
  if (noStepLeftForMove()) return refuseWithObstruct(piecesA, moveDirection);
  if (level->MissionLimitType == MissionLimit_Time && level->RemainTime.GetValue() <= 0.0f) {
    return refuseWithObstruct(piecesA, moveDirection);
  }

  MatchSwap* swap = level->spawnMatchSwap();
  swap->setData(piecesA, piecesB, fromColumn, fromRow, toColumn, toRow);
  swap->forceSwap = forceSwap;
  swap->swapWaitTime = forceSwap ? MatchConfig::Cof_ForceSwapTime : MatchConfig::Cof_SwapPiecesTime;
  swap->swapWithEmptyTile = piecesB == nullptr;
  setBeInSwapping(swap, true);
  if (!forceSwap) processColorMatchReady(swap);
  inSwappingList.push_back(swap);
  MsgFactory::NewMsgChessBoardWillChange()->Post();
  level->performSwap(swap);
  // Counted rather than set, one per cell. finishSwap takes back the same amount at the same
  // positions, so a change to one side needs the matching change on the other.
  level->increaseStateAtColumnRow(swap->posA.column, swap->posA.row, ChessBoardState_ForbidFill, 1);
  level->increaseStateAtColumnRow(swap->posB.column, swap->posB.row, ChessBoardState_ForbidFill, 1);
  postSwapMessage(swap, false);
  return true;
}

void PiecesOperateControl::setBeInSwapping(MatchSwap* matchSwap, bool beInSwapping) {
  if (matchSwap == nullptr) return;
  if (matchSwap->PiecesA != nullptr) matchSwap->PiecesA->BeInSwapping = beInSwapping;
  if (matchSwap->PiecesB != nullptr) matchSwap->PiecesB->BeInSwapping = beInSwapping;
}

// Runs at acceptance, before the match test, so the aimed colour is locked while the pieces are
// still moving. All three colour combinations raise the global swap lock, which makes
// isCurrrentSwapPiecesEnable refuse further swaps and taps. finishSwap does not lower these locks.
void PiecesOperateControl::processColorMatchReady(MatchSwap* matchSwap) {
  MatchControl* match = GameDirector::getInstance()->getMatchControl();
  Pieces* a = asPieces(matchSwap->PiecesA);
  Pieces* b = asPieces(matchSwap->PiecesB);
  if (matchSwap->isColorEffectWithNormalEffect()) {
    // Picks the partner of the colour piece whichever side it was dragged from: A when A is not
    // the colour piece, otherwise B.
    Pieces* other = a != nullptr && a->EffectType != PiecesEffect_Color ? a : b;
    const PiecesType aim = other != nullptr ? other->PiecesType : PiecesType_None;
    if (aim != PiecesType_None) {
      matchSwap->colorPiecesAimPiecesType = aim;
      level->lockPiecesTypeBeColorAim(aim);
      if (match != nullptr) match->increaseNormalChainMatchLock(aim);
    }
    level->increaseGlobalSwapLock();
  } else if (matchSwap->isColorEffectWithNormalPieces()) {
    Pieces* color = a != nullptr && a->EffectType == PiecesEffect_Color ? a : b;
    Pieces* plain = color == a ? b : a;
    const PiecesType aim = plain != nullptr ? plain->PiecesType : PiecesType_None;
    if (color != nullptr) color->ColorMatchJoinType = aim;
    level->lockPiecesTypeBeColorAim(aim);
    if (MatchConfig::Cof_ColorMatchModel == 1 && match != nullptr) match->increaseNormalChainMatchLock(aim);
    level->increaseGlobalSwapLock();
  } else if (matchSwap->isColorEffectWithColorEffect()) {
    level->increaseGlobalSwapLock();
  }
}

void PiecesOperateControl::update(float dTime) {
  if (inSwappingList.empty()) return;  // most frames: no swap in flight
  // Nothing is erased in this pass, since handleSwapPieces can start match handling in the middle
  // of it; finished records are only marked. A swap sent back gets a new countdown here, which
  // starts running on the next update.
  for (std::size_t i = 0; i < inSwappingList.size(); ++i) {
    MatchSwap* swap = inSwappingList[i];
    swap->swapWaitTime -= dTime;
    if (swap->swapWaitTime <= 0.0f) handleSwapPieces(swap);
  }
  for (std::size_t i = 0; i < inSwappingList.size();) {
    MatchSwap* swap = inSwappingList[i];
    if (swap->swapStep != -1) {
      ++i;
      continue;
    }
    inSwappingList.erase(inSwappingList.begin() + static_cast<std::ptrdiff_t>(i));
    // A special combination's record now belongs to the match control.
    if (!swap->effectPiecesSwapMatch) level->despawnMatchSwap(swap);
  }
}

void PiecesOperateControl::dropSwapsInFlight() {
  for (MatchSwap* swap : inSwappingList) {
    if (!swap->effectPiecesSwapMatch) level->despawnMatchSwap(swap);
  }
  inSwappingList.clear();
}

// Shared end of all three outcomes. It leaves the record in the list for update to remove.
void PiecesOperateControl::finishSwap(MatchSwap* matchSwap) {
  matchSwap->swapStep = -1;
  setBeInSwapping(matchSwap, false);
  level->decreaseStateAtColumnRow(matchSwap->posA.column, matchSwap->posA.row, ChessBoardState_ForbidFill, 1);
  level->decreaseStateAtColumnRow(matchSwap->posB.column, matchSwap->posB.row, ChessBoardState_ForbidFill, 1);
}

// Called when a countdown ends. Step 0 is the forward move and decides the outcome; step 1 is the
// move back, which only needs closing. Other values are ignored, so a finished swap is not handled
// twice.
void PiecesOperateControl::handleSwapPieces(MatchSwap* matchSwap) {
  if (matchSwap->swapStep == 1) {
    finishSwap(matchSwap);
    return;
  }
  if (matchSwap->swapStep != 0) return;
  GameDirector* director = GameDirector::getInstance();
  // The flags are down only while the match test runs, then go up again so that a swap being
  // undone still counts as swapping.
  setBeInSwapping(matchSwap, false);
  const bool trigger = isSwapTriggerMatch(matchSwap);
  setBeInSwapping(matchSwap, true);
  if (trigger) {
    // Flags and ForbidFill counts are released before the strike below, so matching starts with
    // these two cells no longer held by the swap.
    finishSwap(matchSwap);
    if (MatchControl* match = director->getMatchControl()) {
      match->setPiecesCombieFirst(matchSwap->PiecesA);
      match->setPiecesCombieFirst(matchSwap->PiecesB);
      if (matchSwap->effectPiecesSwapMatch) {
        match->increaseEffectSwapWaitMatch(matchSwap);
        match->MatchBonus = 0;
      }
    }
    director->operatePiecesStrikeMatch(matchSwap->forceSwap);
    return;
  }
  // An ordinary swap without a match is undone by performing it a second time. A forced swap
  // stays, except when both pieces are of the same type, which is undone too.
  if (!matchSwap->forceSwap || matchSwap->isSamePiecesType()) {
    level->performSwap(matchSwap);
    postSwapMessage(matchSwap, true);
    matchSwap->swapStep = 1;
    matchSwap->swapWaitTime = MatchConfig::Cof_SwapBackPiecesTime;
    return;
  }
  finishSwap(matchSwap);
  director->operatePiecesStrikeMatch(true);
}

// Not a pure query: for special combinations it also marks the record, which handleSwapPieces uses
// to queue it and update uses to keep it alive. Forced swaps skip these combinations and can
// trigger only through a normal match.
bool PiecesOperateControl::isSwapTriggerMatch(MatchSwap* matchSwap) {
  if (!matchSwap->forceSwap) {
    if (matchSwap->isBothEffectPiecesSwapMatch()) {
      matchSwap->effectPiecesSwapMatch = true;
      return true;
    }
    Pieces* a = asPieces(matchSwap->PiecesA);
    Pieces* b = asPieces(matchSwap->PiecesB);
    if (matchSwap->isColorEffectWithNormalPieces()) {
      matchSwap->effectPiecesSwapMatch = true;
      matchSwap->noneColorEffectSwapWithNormal = true;
      matchSwap->noneColorEffectPieces = a != nullptr && a->EffectType == PiecesEffect_Color ? a : b;
      return true;
    }
    if (MatchConfig::Cof_EffectWithColor == 2) {
      for (Pieces* candidate : {a, b}) {
        if (candidate != nullptr && candidate->isNormalEffectPieces()) {
          matchSwap->effectPiecesSwapMatch = true;
          matchSwap->noneColorEffectSwapWithNormal = true;
          matchSwap->noneColorEffectPieces = candidate;
          return true;
        }
      }
    }
  }
  // Uses the pieces' own Column and Row, because performSwap has already run. Either piece making
  // a match is enough, and an empty side is skipped.
  if (matchSwap->PiecesA != nullptr &&
      isExistNormalMatchThreeAtColumnRow(matchSwap->PiecesA->Column, matchSwap->PiecesA->Row)) {
    return true;
  }
  return matchSwap->PiecesB != nullptr &&
         isExistNormalMatchThreeAtColumnRow(matchSwap->PiecesB->Column, matchSwap->PiecesB->Row);
}

bool PiecesOperateControl::isExistNormalMatchThreeAtColumnRow(int32_t column, int32_t row) const {
  MatchControl* match = GameDirector::getInstance()->getMatchControl();
  if (match == nullptr) return false;
  Pieces* pieces = piecesAt(level, column, row);
  if (pieces == nullptr || !match->piecesCouldMatchByNormal(pieces, false)) return false;
  const PiecesType colour = pieces->PiecesType;
  auto sameAt = [&](int32_t c, int32_t r) {
    Pieces* other = piecesAt(level, c, r);
    return other != nullptr && other->PiecesType == colour && match->piecesCouldMatchByNormal(other, false);
  };
  // Counts matching neighbours in one direction, without the start cell, up to the first mismatch
  // or the zone edge. Only the coordinate that moves is checked against the bounds.
  auto run = [&](int32_t dc, int32_t dr, int32_t lo, int32_t hi, bool horizontal) {
    int32_t count = 0;
    for (int32_t c = column + dc, r = row + dr; (horizontal ? c : r) >= lo && (horizontal ? c : r) <= hi;
         c += dc, r += dr) {
      if (!sameAt(c, r)) break;
      ++count;
    }
    return count;
  };
  // The two runs plus the cell itself: one match on the left and one on the right give 1 + 1 + 1 =
  // 3, a match with the piece in the middle.
  const int32_t horizontal = run(-1, 0, MatchDataPool::MZ_StartColumn, MatchDataPool::MZ_EndColumn, true) +
                             run(1, 0, MatchDataPool::MZ_StartColumn, MatchDataPool::MZ_EndColumn, true) + 1;
  if (horizontal >= 3) return true;
  const int32_t vertical = run(0, -1, MatchDataPool::MZ_StartRow, MatchDataPool::MZ_EndRow, false) +
                           run(0, 1, MatchDataPool::MZ_StartRow, MatchDataPool::MZ_EndRow, false) + 1;
  if (vertical >= 3) return true;
  // Squares count in this mode only, and are tried after both lines have failed.
  if (MatchConfig::Cof_MatchSquare == 2) {
    for (const auto& block : checkSquareMatchOffsetList) {
      bool all = true;
      for (const CoordinateInt& offset : block) {
        const CoordinateInt cell = CoordinateInt(column, row) + offset;
        if (!level->isMatchZoneColumnRow(cell.column, cell.row, true) || !sameAt(cell.column, cell.row)) {
          all = false;
          break;
        }
      }
      if (all) return true;
    }
  }
  return false;
}

// A tap is tested against the same step reserve as a swap but does not join inSwappingList.
// Refused taps post no message here; an accepted one announces the board change before the strike
// starts.
bool PiecesOperateControl::tryClickEffectPiecesMatch(int32_t column, int32_t row) {
  if (!isCurrrentSwapPiecesEnable()) return false;
  if (noStepLeftForMove()) return false;
  // Taps follow swaps: nothing is accepted once the time limit has run out.
  if (level->MissionLimitType == MissionLimit_Time && level->RemainTime.GetValue() <= 0.0f) return false;
  GameDirector* director = GameDirector::getInstance();
  Pieces* pieces = asPieces(director->getMidItemAtColumnRow(column, row));
  if (pieces == nullptr) return false;
  MatchControl* match = director->getMatchControl();
  if (match == nullptr || !match->tryClickEffectPiecesMatch(pieces)) return false;
  MsgFactory::NewMsgChessBoardWillChange()->Post();
  match->MatchBonus = 0;
  director->operatePiecesStrikeMatch(false);
  return true;
}

}  // namespace MatchThree
