/*
 * Stores both cells of a double colour bomb swap for two sweeps tracked separately; the base
 * origin is cell A.
 */
#include "MatchThree/Match/ColorWithColorMatchDelay.h"

namespace MatchThree {

void ColorWithColorMatchDelay::setData(int32_t columnA, int32_t rowA, int32_t columnB, int32_t rowB,
                                       float timeSet) {
  MatchEffectDelay::setData(columnA, rowA, timeSet);
  this->columnA = columnA;
  this->rowA = rowA;
  this->columnB = columnB;
  this->rowB = rowB;
  matchInfo.matchType = MatchType_ColorWithColor;
  // Cells (3,4) and (4,4) share row 4 and give true; (3,4) and (3,5) give false.
  horizontalRelation = rowA == rowB;
  completeCount = 0;
}

void ColorWithColorMatchDelay::reset() {
  MatchEffectDelay::reset();
  MatchTimes = 0;
  completeA = completeB = false;
  completeCount = 0;
  columnA = rowA = columnB = rowB = -1;
  horizontalRelation = true;
  piecesA = piecesB = nullptr;
}

}  // namespace MatchThree
