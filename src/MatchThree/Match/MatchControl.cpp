#include "MatchThree/Match/MatchControl.h"

#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

MatchControl::MatchControl(MatchDataPool* level) : BaseControl(level) {}

// No special fires on a tap until the match engine handles taps.
bool MatchControl::isPiecesCouldDoubleClickMatch(Pieces* pieces) {
  (void)pieces;
  return false;
}

void MatchControl::setPiecesCombieFirst(ItemBase* item) {
  if (item != nullptr && item->IsPieces) static_cast<Pieces*>(item)->CombineFirst = true;
}

bool MatchControl::piecesCouldMatchByNormal(Pieces* pieces, bool ignoreMove) const {
  if (pieces == nullptr || !level->isExistTile(pieces->Column, pieces->Row)) return false;
  if (!pieces->isMatchStateNone() || !pieces->isMatchRecoverStateNone()) return false;
  if (pieces->BeInCombining || pieces->BeInSwapping || pieces->isBeChainMatchLocked()) return false;
  if (!pieces->isCouldNormalMatchType()) return false;
  if (!ignoreMove && !pieces->isDropStateNone()) return false;
  MatchItem* cell = level->getMatchItemSafe(pieces->Column, pieces->Row);
  if (cell == nullptr || cell->isHaveForbidPiecesNormalMatch(true)) return false;
  if (!level->isMatchValidAtColumnRow(pieces->Column, pieces->Row)) return false;
  return !level->isPiecesTypeBeColorAimLocked(pieces->PiecesType);
}

bool MatchControl::checkNeedIntoShowTime() const {
  return level->MissionLimitType == MissionLimit_Step && level->RemainStep.GetValue() > 0;
}

}  // namespace MatchThree
