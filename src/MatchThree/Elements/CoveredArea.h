#pragma once

#include <cstdint>

namespace MatchThree {

class MatchDataPool;

// The cells an element keeps out of play while it stands (curtains, treasure maps): rightward from the
// element's column and downward from its row, since rows grow upward. Each element over a cell adds one
// to its invalid-match counter, so overlapping areas keep a cell out until the last of them is gone.
struct CoveredArea {
  int32_t column = 0;
  int32_t row = 0;
  int32_t width = 0;
  int32_t height = 0;

  bool covers(int32_t cellColumn, int32_t cellRow) const;
  // Adds delta to the invalid-match counter of every board cell of the area. Cells off the board are
  // skipped both ways, so an area that overhangs the edge leaves no counter behind.
  void changeInvalidMatch(MatchDataPool& level, int32_t delta) const;
};

}  // namespace MatchThree
