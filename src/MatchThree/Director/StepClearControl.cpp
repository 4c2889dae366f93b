/*
 * Spends the remaining steps one at a time: when the gap timer runs out, a randomly chosen plain
 * piece becomes a special and one step is taken. The piece then waits in waitCompleteChangeList
 * for its fly time, after which completeStepChange scores it and hands it to the match control.
 * The phase is complete once both the step count and that list are empty. skipShowTime draws from
 * the same effect choice but only returns the effects.
 */
#include "MatchThree/Director/StepClearControl.h"

#include <algorithm>
#include <limits>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/ScoreControl.h"
#include "MatchThree/Elements/CustomMarkControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchInfoDef.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

namespace {
constexpr float kMinFlyTime = 0.001f;
}

void StepClearControl::update(float dTime) {
  // Flights are aged before a new conversion, so a piece queued in this update does not lose this
  // dTime from its own fly time.
  updateCompleteChange(dTime);
  stepClearWaitTime -= dTime;
  if (stepClearWaitTime <= 0.0f) {
    clearingOneTimesStep();
    // The timer restarts from the full gap and the overshoot is dropped, so a long frame still
    // converts at most one piece.
    stepClearWaitTime = MatchConfig::Cof_StepToEffectGapTime;
  }
}

bool StepClearControl::handleComplete() {
  return level->RemainStep.GetValue() == 0 && waitCompleteChangeList.empty();
}

void StepClearControl::updateCompleteChange(float dTime) {
  // By index: a landing may queue work elsewhere but never adds to this list.
  for (std::size_t i = 0; i < waitCompleteChangeList.size();) {
    const float left = waitCompleteChangeList[i].second - dTime;
    if (left <= 0.0f) {
      Pieces* pieces = waitCompleteChangeList[i].first;
      // The entry leaves the list before its landing runs, and i stays put because the next entry
      // has moved into this slot.
      waitCompleteChangeList.erase(waitCompleteChangeList.begin() + static_cast<std::ptrdiff_t>(i));
      completeStepChange(pieces);
    } else {
      waitCompleteChangeList[i].second = left;
      ++i;
    }
  }
}

void StepClearControl::clearingOneTimesStep() {
  // Updates keep calling this after the last step, so the early return also keeps
  // Msg_StepToEffectOver from being posted again.
  if (level->RemainStep.GetValue() <= 0) return;
  // Borrowed from the level's pool; every path below has to reach despawnPiecesList.
  std::vector<Pieces*>* candidates = level->spawnPiecesList();
  // The match zone's cells that the safe accessors accept, clipped once and read by index, in the same
  // order: rows from the top, each from the left.
  const MatchDataPool::CellSpan span = level->safeMatchZoneSpan();
  MatchItem* const stacks = level->cellStacks();
  if (stacks != nullptr && !span.empty()) {
    for (int32_t row = span.row1; row >= span.row0; --row) {
      for (int32_t column = span.column0; column <= span.column1; ++column) {
        const std::ptrdiff_t index = level->spanIndex(column, row);
        MatchItem* cell = stacks + index;
        Pieces* pieces = cell->getMidOrderPieces();
        if (pieces == nullptr || !pieces->isBaseColorTypePieces() || !pieces->couldBeCombine()) continue;
        if (cell->isHaveForbidPiecesNormalMatch(true)) continue;
        const ChessboardStatus* status = level->statusAtIndex(index);
        if (status != nullptr && status->invalidMatch >= 1) continue;
        candidates->push_back(pieces);
      }
    }
  }
  if (candidates->empty()) {
    // With nothing to convert, all remaining steps are dropped together; otherwise handleComplete
    // could not become true while the board stays like this.
    level->RemainStep = Zorvin::SafeInt(0);
  } else {
    level->RemainStep = level->RemainStep - 1;
    // The effect is drawn before the piece; swapping the two draws would change the outcome for
    // the same random sequence.
    const PiecesEffectType effect = randomChangeEffectType();
    const int32_t count = static_cast<int32_t>(candidates->size());
    int32_t index = MatchDataPool::RandomInt(0, count - 1);
    if (firstSelectPiecesType != PiecesType_None) {
      // Looks for the preferred colour from the random start, wrapping round: with 6 candidates
      // and index 4 the order is 4, 5, 0, 1, 2, 3. If none has that colour, the random index
      // stands.
      for (int32_t k = 0; k < count; ++k) {
        const int32_t at = (index + k) % count;
        if ((*candidates)[at]->PiecesType == firstSelectPiecesType) {
          index = at;
          break;
        }
      }
    }
    Pieces* selected = (*candidates)[index];
    // The piece changes at once; only its scoring and firing wait for the flight.
    selected->changePiecesEffect(effect);
    selected->IsConvertedByStep = true;
    MsgFactory::NewMsgStepToEffect(selected, level->RemainStep.GetValue())->Post();
    if (MatchConfig::Cof_StepToEffectFlyTime >= kMinFlyTime) {
      waitCompleteChangeList.emplace_back(selected, MatchConfig::Cof_StepToEffectFlyTime);
    } else {
      completeStepChange(selected);
    }
  }
  level->despawnPiecesList(candidates);
  if (level->RemainStep.GetValue() <= 0) MsgFactory::NewMsgBase(Msg_StepToEffectOver, 0)->Post();
}

PiecesEffectType StepClearControl::randomChangeEffectType() {
  // Fish wins when both fixed choices are set.
  if (fixedChangeWithFish) return PiecesEffect_Fish;
  if (fixedChangeWithLine) {
    return MatchDataPool::RandomInt(1, 100) > 50 ? PiecesEffect_Horizontal : PiecesEffect_Vertical;
  }
  const auto& table = MatchConfig::Cof_StepToEffectWeight;
  if (table.empty()) return PiecesEffect_Vertical;
  // Summed in 64 bits: the weights come from the rules file and may be of any size.
  int64_t total = 0;
  for (const auto& [effect, weight] : table) total += weight;
  // A weighted draw: with weights 30, 50 and 20 the total is 100, and r = 65 passes the running
  // sum 30 and stops at 80, the second entry. The upper bound is clamped to what a 32-bit draw can
  // hold.
  const int32_t r = MatchDataPool::RandomInt(
      1, static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max())));
  int64_t sum = 0;
  for (const auto& [effect, weight] : table) {
    sum += weight;
    if (sum >= r) return static_cast<PiecesEffectType>(effect);
  }
  // Reached only when no running sum gets to r, as with all weights zero and a positive draw.
  return static_cast<PiecesEffectType>(table.begin()->first);
}

void StepClearControl::completeStepChange(Pieces* selectPieces) {
  if (selectPieces == nullptr) return;
  GameDirector* director = GameDirector::getInstance();
  if (CustomMarkControl* mark = director->getCustomMarkControl()) {
    mark->tryCollectMarkWithFixedPieces(selectPieces, CustomMarkCollect_StepChange);
  }
  if (ScoreControl* score = director->getScoreControl()) {
    score->clearStepGetScore(selectPieces->Column, selectPieces->Row);
  }
  MatchControl* match = director->getMatchControl();
  if (MatchItem* cell = level->getMatchItemSafe(selectPieces->Column, selectPieces->Row)) {
    if (ItemBase* high = cell->getHighOrderItem()) {
      if (match != nullptr) match->itemIntoMatchStart(high, MatchInfoDef(MatchType_StepToEffect));
      // An item on the high layer is hit first. If it is still in no match state afterwards, the
      // piece under it is not set off, though its mark and score have already been handled.
      if (high->isMatchStateNone()) return;
    }
  }
  if (match != nullptr) match->piecesIntoAutoMatch(selectPieces);
}

// The list is cleared first, so it ends with one effect per step that remained. Neither scoring
// nor a message happens here.
void StepClearControl::skipShowTime(std::vector<PiecesEffectType>& effectTypeList) {
  effectTypeList.clear();
  while (level->RemainStep.GetValue() > 0) {
    effectTypeList.push_back(randomChangeEffectType());
    level->RemainStep = level->RemainStep - 1;
  }
}

}  // namespace MatchThree
