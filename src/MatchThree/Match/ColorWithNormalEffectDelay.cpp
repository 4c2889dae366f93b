/*
 * Fills, clears and presizes the record of a colour bomb swapped with a special. The record serves
 * both the one-stage and the staged handler, so reset empties the lists of both.
 */
#include "MatchThree/Match/ColorWithNormalEffectDelay.h"

#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

void ColorWithNormalEffectDelay::setData(EffectSwapEnum effectSwapType, uint64_t colorPiecesID,
                                         PiecesType aimPiecesType) {
  MatchEffectDelay::setData(-1, -1, MatchConfig::Cof_EffectColorWithEffectWaitTime_1);
  EffectSwapType = effectSwapType;
  ColorPiecesID = colorPiecesID;
  // PiecesType_None adds nothing, which leaves the record without an aimed colour.
  addAimPiecesType(aimPiecesType);
}

void ColorWithNormalEffectDelay::reset() {
  MatchEffectDelay::reset();
  effectPieces = nullptr;
  EffectSwapType = EffectSwap_None;
  ColorPiecesID = 0;
  piecesRecrodList.clear();
  piecesRecordIdList.clear();
  recordTargetPiecesList.clear();
  recordJoinedNotChangeIdList.clear();
  resetAim();
}

void ColorWithNormalEffectDelay::reserveForLevel(std::size_t cells) {
  MatchEffectDelay::reserveForLevel(cells);
  reserveAim();
  // The swapped special and the targets, one piece per cell.
  piecesRecrodList.reserve(cells + 1);
  // On 81 cells this list has room for 82 ids, matching the piece list entry for entry.
  piecesRecordIdList.reserve(cells + 1);
  recordTargetPiecesList.reserve(cells);
  recordJoinedNotChangeIdList.reserve(cells);
}

}  // namespace MatchThree
