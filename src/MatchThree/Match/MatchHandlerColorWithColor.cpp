/*
 * Swapping two colour bombs creates a delay record with both cells, and the delay handler then
 * sweeps one ring further out each time the delay runs out. Ring k follows from the step counter
 * as MatchTimes + 1, and each half of the ring ends by itself once none of its cells lies in the
 * zone. A drop lock and a chain lock enclose each sweep, and both bombs are held by their process
 * time until the last sweep is over.
 */
#include "MatchThree/Match/MatchHandlerColorWithColor.h"

#include <algorithm>
#include <vector>

#include "MatchThree/Match/ColorWithColorMatchDelay.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchDefine.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

void MatchHandlerColorWithColor::swapEffectColorWithEffectColorMatch(Pieces* piecesA, Pieces* piecesB) {
  if (piecesA == nullptr || piecesB == nullptr) return;
  // The result tells whether jam is to be spread; stored in the record's matchInfo, it reaches
  // each cell that sweepHalf hits.
  const bool existJamCreate =
      match->startSwapCombination(EffectSwap_ColorWithColor, Mission_SwapColorColor, piecesA, piecesB, true);
  auto* record = match->increaseDelayMatch<ColorWithColorMatchDelay>();
  record->setData(piecesA->Column, piecesA->Row, piecesB->Column, piecesB->Row,
                  MatchConfig::Cof_ColorWithColorMatchWaitTime);
  record->piecesA = piecesA;
  record->piecesB = piecesB;
  if (existJamCreate) record->matchInfo.attackJam = true;
  MsgFactory::NewMsgColorWithColorMatch(piecesA, piecesB, 0)->Post();
  piecesA->MatchProcessTime = MatchConfig::MaxTimeProcess;
  piecesB->MatchProcessTime = MatchConfig::MaxTimeProcess;
}

// For k of 1 or more a half has 4k + 1 cells: 2k + 1 on the outer edge and k on each of two sides.
// The side loops stop at k - 1, so corners are not hit twice, and the bombs' own cells are left
// out.
bool MatchHandlerColorWithColor::sweepHalf(ColorWithColorMatchDelay& d, int32_t k, bool halfA) {
  bool anyInZone = false;
  auto hit = [&](int32_t column, int32_t row) {
    // Cells outside the zone are skipped and do not count. A half therefore goes on after its edge
    // has left the zone, as long as a side cell is still inside.
    if (!level->isMatchZoneColumnRow(column, row, true)) return;
    anyInZone = true;
    match->fixedPosHappenEffectMatch(d.matchInfo, column, row, true);
    for (const CoordinateInt& side : MatchDefine::FourCoorDirectionList) {
      matchFence(d.matchInfo, column, row, side);
    }
  };
  if (d.horizontalRelation) {
    // Side by side: half A grows to the left of the pair, half B to the right; rows grow upward.
    const int32_t left = std::min(d.columnA, d.columnB);
    // The pair is taken to be adjacent, so one column gives both. With bombs in columns 4 and 5 of
    // row 3 and k = 2, half A hits column 2 in rows 1 to 5, then columns 4 and 3 in rows 5 and 1.
    const int32_t right = left + 1;
    const int32_t row = d.rowA;
    const int32_t edge = halfA ? left - k : right + k;
    for (int32_t r = row - k; r <= row + k; ++r) hit(edge, r);
    for (int32_t j = 0; j < k; ++j) {
      const int32_t column = halfA ? left - j : right + j;
      hit(column, row + k);
      hit(column, row - k);
    }
  } else {
    // One above the other: half A grows above the upper bomb, half B below the lower one.
    const int32_t column = d.columnA;
    const int32_t top = std::max(d.rowA, d.rowB);
    // With bombs in rows 6 and 5 and k = 1, the edges are row 7 for half A and row 4 for half B.
    const int32_t edge = halfA ? top + k : top - 1 - k;
    for (int32_t c = column - k; c <= column + k; ++c) hit(c, edge);
    for (int32_t j = 0; j < k; ++j) {
      const int32_t row = halfA ? top + j : top - 1 - j;
      hit(column - k, row);
      hit(column + k, row);
    }
  }
  return anyInZone;
}

void MatchHandlerColorWithColor::handleColorWithColorDelayMatch(ColorWithColorMatchDelay* d, float dTime) {
  d->DelayTime -= dTime;
  if (d->DelayTime > 0.0f) return;
  // Nothing falls and no normal chain is matched while a sweep runs.
  if (d->MatchTimes == 0) {
    level->increaseGlobalDropLock();
    match->increaseChainMatchLock();
  }
  const int32_t k = d->MatchTimes + 1;
  // A finished half is not swept again while the other one goes on.
  if (!d->completeA && !sweepHalf(*d, k, true)) d->completeA = true;
  if (!d->completeB && !sweepHalf(*d, k, false)) d->completeB = true;
  if (!d->completeA || !d->completeB) {
    ++d->MatchTimes;
    d->DelayTime = MatchConfig::Cof_ColorWithColorMatchGapTime;
    return;
  }
  ++d->completeCount;
  // Both locks are returned after each sweep, so pieces can fall during the wait before a second
  // one.
  level->decreaseGlobalDropLock();
  match->decreaseChainMatchLock();
  if (d->completeCount > 1 || !level->IsSuperLightBall) {
    d->MatchComplete = true;
    level->decreaseGlobalSwapLock();
    for (const CoordinateInt cell :
         {CoordinateInt{d->columnA, d->rowA}, CoordinateInt{d->columnB, d->rowB}}) {
      if (Pieces* pieces = level->getPieces(cell.column, cell.row)) {
        pieces->MatchProcessTime = MatchConfig::Cof_PiecesMatchNeedTime;
      }
    }
    return;
  }
  // The second sweep hits everything again under a new match identifier.
  d->completeA = d->completeB = false;
  // Back at 0, the next step takes both locks again and starts from ring 1.
  d->MatchTimes = 0;
  d->refreshMatchUUID();
  d->DelayTime = MatchConfig::Cof_SuperColorWithColorSecondWaitTime;
}

}  // namespace MatchThree
