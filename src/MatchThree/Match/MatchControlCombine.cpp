// Two specials swapped together: the choice of their combination, its start and the timed records of the
// line and bomb combinations.
#include <utility>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/MissionControl.h"
#include "MatchThree/Director/ScoreControl.h"
#include "MatchThree/Match/BombWithBombMatchDelay.h"
#include "MatchThree/Match/BombWithLineMatchDelay.h"
#include "MatchThree/Match/HorizontalMatchDelay.h"
#include "MatchThree/Match/LineWithLineMatchDelay.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Match/VerticalMatchDelay.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/MatchSwap.h"
#include "MatchThree/Model/MatchUUIDCreator.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

namespace {

// Sorts the two swapped pieces into the classes the combinations are chosen by. Row and column
// specials share Line, so three ordinary special kinds need six pairings instead of ten.
enum class PairKind { Other, Line, Bomb, Fish, Color };

// The pointer is read unchecked, so callers must rule out null first. An effect without a case, a
// chameleon for instance, becomes Other and matches no combination.
PairKind pairKind(const Pieces* pieces) {
  switch (pieces->EffectType) {
    case PiecesEffect_Horizontal:
    case PiecesEffect_Vertical:
      return PairKind::Line;
    case PiecesEffect_Bomb:
      return PairKind::Bomb;
    case PiecesEffect_Fish:
      return PairKind::Fish;
    case PiecesEffect_Color:
      return PairKind::Color;
    default:
      return PairKind::Other;
  }
}

bool isLineBombOrFish(PairKind kind) {
  return kind == PairKind::Line || kind == PairKind::Bomb || kind == PairKind::Fish;
}

// Gives null for an empty side of the swap and for an item that is not a piece, which lets the
// caller drop both cases with one test.
Pieces* swapPieces(ItemBase* item) {
  return item != nullptr && item->IsPieces ? dynamic_cast<Pieces*>(item) : nullptr;
}

CoordinateInt cellOf(const Pieces* pieces) { return CoordinateInt(pieces->Column, pieces->Row); }

// The one of the two that is not the centre.
const Pieces* partnerOf(const Pieces* first, const Pieces* second, const Pieces* centerPieces) {
  return first == centerPieces ? second : first;
}

}  // namespace

// Picks the combination from the kinds of the two pieces. PiecesA acts as the dragged piece and is
// handed on as the centre, while the special that leads the combination goes first in the call.
// Nothing happens unless both sides are pieces.
void MatchControl::bothEffectPiecesSwapToMatch(MatchSwap* matchSwap) {
  if (matchSwap == nullptr) return;
  Pieces* a = swapPieces(matchSwap->PiecesA);
  Pieces* b = swapPieces(matchSwap->PiecesB);
  if (a == nullptr || b == nullptr) return;
  // Both locks are taken before a combination starts, so the code it runs already finds the two
  // pieces locked.
  a->increaseBeChainMatchLock();
  b->increaseBeChainMatchLock();
  const PairKind kindA = pairKind(a);
  const PairKind kindB = pairKind(b);
  const PiecesType aim = matchSwap->colorPiecesAimPiecesType;
  if (kindA == PairKind::Color && isLineBombOrFish(kindB)) {
    combineColorWithEffect(a, b, aim, a);
  } else if (kindA == PairKind::Color && kindB == PairKind::Color) {
    combineColorWithColor(a, b);
  } else if (kindA == PairKind::Line && kindB == PairKind::Line) {
    swap_effectHorWithVerMatch(a, b, a);
  } else if (kindA == PairKind::Line && kindB == PairKind::Bomb) {
    // The bomb goes first whichever piece was dragged. With a line as A and a bomb as B the call
    // gets (b, a, a): B is the bomb, yet the blast is centred on A.
    swap_effectBombWithHorVerMatch(b, a, a);
  } else if (kindA == PairKind::Line && kindB == PairKind::Fish) {
    swap_effectFishWithHorVerMatch(b, a, a);
  } else if (kindA == PairKind::Bomb && kindB == PairKind::Line) {
    swap_effectBombWithHorVerMatch(a, b, a);
  } else if (kindA == PairKind::Bomb && kindB == PairKind::Bomb) {
    // No centre is passed here, because the bomb pair takes its first piece as the origin.
    swap_effectBombWithBombMatch(a, b);
  } else if (kindA == PairKind::Bomb && kindB == PairKind::Fish) {
    swap_effectFishWithBombMatch(b, a, a);
  } else if (kindA == PairKind::Fish && kindB == PairKind::Line) {
    swap_effectFishWithHorVerMatch(a, b, a);
  } else if (kindA == PairKind::Fish && kindB == PairKind::Bomb) {
    swap_effectFishWithBombMatch(a, b, a);
  } else if (kindA == PairKind::Fish && kindB == PairKind::Fish) {
    swap_effectFishWithFishMatch(a, b, a);
  }
  // A colour special dragged onto cannot be the centre: the dragged piece stays it.
  if (kindB == PairKind::Color && isLineBombOrFish(kindA)) {
    // The chain above tests a colour special only as A, so a line, bomb or fish dragged onto one
    // falls through it and is caught here. Two colour specials cannot start twice, since kindA
    // must be a line, bomb or fish.
    combineColorWithEffect(b, a, aim, a);
  }
}

// The common opening of a swap combination: hit the two pieces if asked, try to spread jam over
// their cells, then report mission and score. It returns the jam result, which the bomb pair
// carries into its later blast.
bool MatchControl::startSwapCombination(EffectSwapEnum effectSwapType, MissionTypeEnum missionType,
                                        Pieces* first, Pieces* second, bool hitNow) {
  // The cells, the mission and the score below are read from the pieces after this hit, so hitting
  // must leave the pieces alive with their Column and Row intact.
  if (hitNow) {
    piecesIntoMatchOfSwapEffect(first, effectSwapType);
    piecesIntoMatchOfSwapEffect(second, effectSwapType);
  }
  const bool jam = handleNormalMatchCreateJam({cellOf(first), cellOf(second)});
  if (GameDirector* owner = director()) {
    if (MissionControl* mission = owner->getMissionControl()) {
      mission->completeFixedTypeMission(missionType, first->Column, first->Row);
    }
    if (ScoreControl* score = owner->getScoreControl())
      score->swapEffectGetScore(effectSwapType, first, second);
  }
  return jam;
}

// ---- line + line ----

void MatchControl::swap_effectHorWithVerMatch(Pieces* piecesA, Pieces* piecesB, Pieces* centerPieces) {
  if (piecesA == nullptr || piecesB == nullptr || centerPieces == nullptr) return;
  startSwapCombination(EffectSwap_LineWithLine, Mission_SwapHorVer, piecesA, piecesB, true);
  const CoordinateInt center = cellOf(centerPieces);
  const CoordinateInt other = cellOf(partnerOf(piecesA, piecesB, centerPieces));
  // Holds both cells against filling until the last step of handleLineWithLineDelayMatch, which
  // takes the same amount off the centre and the other cell. A change to one side needs the same
  // change on the other.
  level->increaseStateAtColumnRow(piecesB->Column, piecesB->Row, ChessBoardState_ForbidFill, 1);
  level->increaseStateAtColumnRow(piecesA->Column, piecesA->Row, ChessBoardState_ForbidFill, 1);
  // The record's four beam ids are sent in the message now and given to the beams when they start
  // later, so both sides know each arm by the same id.
  auto* record = increaseDelayMatch<LineWithLineMatchDelay>();
  record->setData(center.column, center.row, other.column, other.row);
  MsgLineWithLineMatch* msg =
      MsgFactory::NewMsgLineWithLineMatch(piecesA, piecesB, center.column, center.row);
  msg->left_id = record->left_id;
  msg->right_id = record->right_id;
  msg->top_id = record->top_id;
  msg->bottom_id = record->bottom_id;
  msg->Post();
}

// Runs the line pair in two waits. The first ends with a row and a column beam from the centre,
// the second with the two cells released and the record complete.
void MatchControl::handleLineWithLineDelayMatch(LineWithLineMatchDelay* d, float dTime) {
  d->DelayTime -= dTime;
  if (d->DelayTime > 0.0f) return;
  const CoordinateInt other(d->OtherColumn, d->OtherRow);
  if (d->MatchStep == 0) {
    HorizontalMatchDelay* row = effectHorizontalPiecesMatch(d->OriginalColumn, d->OriginalRow,
                                                            EffectSwap_LineWithLine, MatchType_Vertical);
    // The partner was already hit when the swap started, so the beams pass over its cell instead
    // of hitting it again.
    row->addNeedSkipPos(other);
    row->LeftUUID = d->left_id;
    row->RightUUID = d->right_id;
    VerticalMatchDelay* column = effectVerticalPiecesMatch(d->OriginalColumn, d->OriginalRow,
                                                           EffectSwap_LineWithLine, MatchType_Vertical);
    column->addNeedSkipPos(other);
    column->TopUUID = d->top_id;
    column->BottomUUID = d->bottom_id;
    d->MatchStep = 1;
    // The wait is set afresh, not added to, so time overshot in the first step is dropped.
    d->DelayTime = MatchConfig::Cof_HorizontalMatchWaitTime_1 + 0.2f;
    return;
  }
  level->decreaseStateAtColumnRow(other.column, other.row, ChessBoardState_ForbidFill, 1);
  level->decreaseStateAtColumnRow(d->OriginalColumn, d->OriginalRow, ChessBoardState_ForbidFill, 1);
  d->MatchComplete = true;
}

// ---- bomb + line ----

void MatchControl::swap_effectBombWithHorVerMatch(Pieces* bombPieces, Pieces* otherPieces,
                                                  Pieces* centerPieces) {
  if (bombPieces == nullptr || otherPieces == nullptr || centerPieces == nullptr) return;
  startSwapCombination(EffectSwap_BombWithLine, Mission_SwapBombHorVer, bombPieces, otherPieces, true);
  const int32_t c = centerPieces->Column;
  const int32_t r = centerPieces->Row;
  // The partner of the centre, whichever of the two was dragged.
  const CoordinateInt other = cellOf(partnerOf(bombPieces, otherPieces, centerPieces));
  auto* record = increaseDelayMatch<BombWithLineMatchDelay>();
  record->setData(c, r, other.column, other.row);
  // The 3 by 3 block around the centre: for c = 4, r = 5 it covers columns 3 to 5 and rows 4 to 6.
  // It is kept in the record because the jam check and the final release need the same cells.
  record->centerRoundPosList = {{c, r},         {c, r + 1},     {c, r - 1},     {c - 1, r},    {c + 1, r},
                                {c - 1, r + 1}, {c - 1, r - 1}, {c + 1, r + 1}, {c + 1, r - 1}};
  for (const CoordinateInt& cell : record->centerRoundPosList) {
    // Cells beyond the edge are skipped, so a centre in a corner of the zone holds four cells
    // instead of nine. The release repeats this test to keep the counts even.
    if (level->isMatchZoneColumnRow(cell.column, cell.row, true)) {
      level->increaseStateAtColumnRow(cell.column, cell.row, ChessBoardState_ForbidFill, 1);
    }
  }
  MsgBombWithLineMatch* msg = MsgFactory::NewMsgBombWithLineMatch(bombPieces, otherPieces, centerPieces);
  msg->centerColumn = c;
  msg->centerRow = r;
  msg->left_1_id = record->left_1_id;
  msg->left_2_id = record->left_2_id;
  msg->left_3_id = record->left_3_id;
  msg->right_1_id = record->right_1_id;
  msg->right_2_id = record->right_2_id;
  msg->right_3_id = record->right_3_id;
  msg->top_1_id = record->top_1_id;
  msg->top_2_id = record->top_2_id;
  msg->top_3_id = record->top_3_id;
  msg->bottom_1_id = record->bottom_1_id;
  msg->bottom_2_id = record->bottom_2_id;
  msg->bottom_3_id = record->bottom_3_id;
  msg->Post();
}

// Two clocks run side by side: one for the jam around the centre, one for the steps, which fire
// the rows, then the columns, then release the block.
void MatchControl::handleBombWithLineDelayMatch(BombWithLineMatchDelay* d, float dTime) {
  const int32_t c = d->OriginalColumn;
  const int32_t r = d->OriginalRow;
  // The jam check runs once. With 0.01 left and a tick of 0.02 the time falls to -0.01 and the
  // inner test passes; on the next tick this outer test fails.
  if (d->centerRoundMatchRemainTime > -0.001f) {
    d->centerRoundMatchRemainTime -= dTime;
    MatchItem* center = level->getMatchItemSafe(c, r);
    if (d->centerRoundMatchRemainTime <= -0.001f && center != nullptr && center->isHaveFixedItem(Ele_Jam)) {
      tryCreateJamWithPos(d->centerRoundPosList);
    }
  }
  d->DelayTime -= dTime;
  if (d->DelayTime > 0.0f) return;
  const CoordinateInt center(c, r);
  const CoordinateInt other(d->OtherColumn, d->OtherRow);
  if (d->MatchStep == 0) {
    // The three rows share one elimination id, and the columns draw a new one in the next step.
    const uint64_t shared = MatchUUIDCreator::getInstance().getUUID();
    // Indexed by offset plus one: the row below the centre, i = -1, takes the first pair, the
    // centre row the second and the row above the third.
    const std::pair<uint64_t, uint64_t> ids[] = {
        {d->left_1_id, d->right_1_id}, {d->left_2_id, d->right_2_id}, {d->left_3_id, d->right_3_id}};
    for (int32_t i = -1; i <= 1; ++i) {
      if (!level->isMatchZoneColumnRow(c, r + i, true)) continue;
      HorizontalMatchDelay* row =
          effectHorizontalPiecesMatch(c, r + i, EffectSwap_BombWithLine, MatchType_Vertical);
      row->addNeedSkipPos(center);
      row->addNeedSkipPos(other);
      row->setEliminateMatchID(shared);
      row->LeftUUID = ids[i + 1].first;
      row->RightUUID = ids[i + 1].second;
    }
    d->MatchStep = 1;
    d->DelayTime = MatchConfig::Cof_BombWithLineWaitTime_2;
  } else if (d->MatchStep == 1) {
    const uint64_t shared = MatchUUIDCreator::getInstance().getUUID();
    const std::pair<uint64_t, uint64_t> ids[] = {
        {d->top_1_id, d->bottom_1_id}, {d->top_2_id, d->bottom_2_id}, {d->top_3_id, d->bottom_3_id}};
    for (int32_t dc = -1; dc <= 1; ++dc) {
      if (!level->isMatchZoneColumnRow(c + dc, r, true)) continue;
      VerticalMatchDelay* column =
          effectVerticalPiecesMatch(c + dc, r, EffectSwap_BombWithLine, MatchType_Vertical);
      column->addNeedSkipPos(center);
      column->addNeedSkipPos(other);
      // The row beams took these; their own start cells are the middle column's.
      if (dc != 0) {
        // For a centre at (4, 5), the column at 3 skips (3, 6) and (3, 4), which the rows 6 and 4
        // have passed over.
        for (int32_t dr : {1, -1}) {
          if (level->isMatchZoneColumnRow(c + dc, r + dr, true))
            column->addNeedSkipPos(CoordinateInt(c + dc, r + dr));
        }
      }
      column->setEliminateMatchID(shared);
      column->TopUUID = ids[dc + 1].first;
      column->BottomUUID = ids[dc + 1].second;
    }
    d->MatchStep = 2;
    d->DelayTime = 0.5f;
  } else {
    // Uses the stored list and the same zone test as the start, so exactly the cells that were
    // held are let go.
    for (const CoordinateInt& cell : d->centerRoundPosList) {
      if (level->isMatchZoneColumnRow(cell.column, cell.row, true)) {
        level->decreaseStateAtColumnRow(cell.column, cell.row, ChessBoardState_ForbidFill, 1);
      }
    }
    d->MatchComplete = true;
  }
}

// ---- bomb + bomb ----

void MatchControl::swap_effectBombWithBombMatch(Pieces* piecesA, Pieces* piecesB) {
  if (piecesA == nullptr || piecesB == nullptr) return;
  const bool jam =
      startSwapCombination(EffectSwap_BombWithBomb, Mission_SwapBombBomb, piecesA, piecesB, true);
  auto* record = increaseDelayMatch<BombWithBombMatchDelay>();
  // The first piece's cell is the origin of the blast and the second's is the other cell; the wait
  // runs before the handler acts.
  record->setData(piecesA->Column, piecesA->Row, piecesB->Column, piecesB->Row,
                  MatchConfig::Cof_BombWithBombWaitTime_1);
  level->increaseStateAtColumnRow(piecesB->Column, piecesB->Row, ChessBoardState_ForbidFill, 1);
  level->increaseStateAtColumnRow(piecesA->Column, piecesA->Row, ChessBoardState_ForbidFill, 1);
  // Jam is judged at the swap, but the blast comes later, so the result travels in the record.
  if (jam) record->matchInfo.attackJam = true;
  MsgFactory::NewMsgBombWithBombMatch(piecesA, piecesB, piecesA->Column, piecesA->Row)->Post();
}

}  // namespace MatchThree
