#pragma once

#include <cstddef>

#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

// MatchControl::piecesCouldMatchByNormal for a piece that stands in its own cell, given that cell and its
// grid index; colourHeld(colour) answers whether the colour's chains are held. Every test only reads, so
// the piece's own fields go first.
template <class ColourHeld>
inline bool couldMatchByNormalInOwnCell(const MatchDataPool& level, const Pieces* pieces,
                                        const MatchItem* cell, std::ptrdiff_t index, bool ignoreMove,
                                        ColourHeld colourHeld) {
  if (!pieces->isCouldNormalMatchType() || pieces->BeInCombining || pieces->BeInSwapping) return false;
  if (!pieces->isMatchStateNone() || !pieces->isMatchRecoverStateNone()) return false;
  if (pieces->isBeChainMatchLocked()) return false;
  if (!ignoreMove && !pieces->isDropStateNone()) return false;
  if (colourHeld(pieces->PiecesType)) return false;
  if (cell->isHaveForbidPiecesNormalMatch(true) || level.tileAtIndex(index) == nullptr) return false;
  const ChessboardStatus* status = level.statusAtIndex(index);
  return status == nullptr || status->invalidMatch < 1;
}

}  // namespace MatchThree
