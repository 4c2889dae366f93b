#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

// The piece's own part of MatchControl::piecesCouldMatchByNormal; colourHeld(colour) answers whether the
// colour's chains are held. Every test only reads; the colour hold, which the colour indexes, goes last.
template <class ColourHeld>
inline bool pieceCouldJoinChain(const Pieces* pieces, bool ignoreMove, ColourHeld colourHeld) {
  if (!pieces->isCouldNormalMatchType() || pieces->BeInCombining || pieces->BeInSwapping) return false;
  if (!pieces->isMatchStateNone() || !pieces->isMatchRecoverStateNone()) return false;
  if (pieces->isBeChainMatchLocked()) return false;
  if (!ignoreMove && !pieces->isDropStateNone()) return false;
  return !colourHeld(pieces->PiecesType);
}

// The cell's part, for the cell of grid index index: no cover that keeps its piece out of chains, a tile,
// and match validity. Takes the grid's tile slots and status block (null when there is none).
inline bool cellAllowsNormalMatch(const MatchItem* cell, const std::unique_ptr<MatchTile>* tiles,
                                  const ChessboardStatus* statuses, std::ptrdiff_t index) {
  return !cell->isHaveForbidPiecesNormalMatch(true) && tiles[index] != nullptr &&
         (statuses == nullptr || statuses[index].invalidMatch < 1);
}

// MatchControl::piecesCouldMatchByNormal for a piece that stands in its own cell, given that cell and its
// grid index.
template <class ColourHeld>
inline bool couldMatchByNormalInOwnCell(const MatchDataPool& level, const Pieces* pieces,
                                        const MatchItem* cell, std::ptrdiff_t index, bool ignoreMove,
                                        ColourHeld colourHeld) {
  return pieceCouldJoinChain(pieces, ignoreMove, colourHeld) &&
         cellAllowsNormalMatch(cell, level.tileSlots(), level.statusAtIndex(0), index);
}

}  // namespace MatchThree
