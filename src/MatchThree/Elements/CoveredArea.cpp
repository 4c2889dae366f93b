/*
 * Tests whether a cell lies in the rectangle, and applies one change of the invalid-match counter
 * to those of its cells that are on the board.
 */
#include "MatchThree/Elements/CoveredArea.h"

#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

bool CoveredArea::covers(int32_t cellColumn, int32_t cellRow) const {
  // In 64 bits, so that no side or position from level data overflows.
  const int64_t dx = static_cast<int64_t>(cellColumn) - column;
  const int64_t dy = static_cast<int64_t>(row) - cellRow;
  // With row 5 and height 2, rows 5 and 4 give dy 0 and 1 and are covered, while row 3 gives 2 and
  // is not. A side of 0 or less covers nothing.
  return dx >= 0 && dx < width && dy >= 0 && dy < height;
}

void CoveredArea::changeInvalidMatch(MatchDataPool& level, int32_t delta) const {
  if (delta == 0) return;
  for (int32_t dx = 0; dx < width; ++dx) {
    for (int32_t dy = 0; dy < height; ++dy) {
      const int64_t cellColumn = static_cast<int64_t>(column) + dx;
      const int64_t cellRow = static_cast<int64_t>(row) - dy;
      if (cellColumn < INT32_MIN || cellColumn > INT32_MAX || cellRow < INT32_MIN || cellRow > INT32_MAX)
        continue;
      const auto c = static_cast<int32_t>(cellColumn);
      const auto r = static_cast<int32_t>(cellRow);
      if (!MatchDataPool::isValidColumnRow(c, r)) continue;
      if (delta > 0) {
        level.increaseStateAtColumnRow(c, r, ChessBoardState_InvalidMatch, delta);
      } else {
        // Negates delta, so -1 becomes 1, in unsigned arithmetic because negating INT32_MIN as a
        // signed value would overflow.
        level.decreaseStateAtColumnRow(c, r, ChessBoardState_InvalidMatch,
                                       static_cast<int32_t>(0u - static_cast<uint32_t>(delta)));
      }
    }
  }
}

}  // namespace MatchThree
