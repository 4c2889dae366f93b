/*
 * Fills, clears and presizes the record of a colour bomb's strike, adding the aimed colour through
 * the shared aim list.
 */
#include "MatchThree/Match/ColorMatchDelay.h"

namespace MatchThree {

void ColorMatchDelay::setData(int32_t column, int32_t row, PiecesType piecesType, uint64_t colorPiecesID,
                              float timeSet) {
  MatchEffectDelay::setData(column, row, timeSet);
  ColorPiecesID = colorPiecesID;
  matchInfo.matchType = MatchType_Color;
  // This appends, so without a reset in between an earlier colour would stay first and be aimed
  // at.
  addAimPiecesType(piecesType);
}

void ColorMatchDelay::reset() {
  MatchEffectDelay::reset();
  colorPieces = nullptr;
  ColorPiecesID = 0;
  willMatchRecordList.clear();
  resetAim();
}

void ColorMatchDelay::reserveForLevel(std::size_t cells) {
  MatchEffectDelay::reserveForLevel(cells);
  reserveAim();
  willMatchRecordList.reserve(cells);
}

}  // namespace MatchThree
