/*
 * Walks the rectangle from MZ_StartColumn and MZ_StartRow to MZ_EndColumn and MZ_EndRow, both ends
 * included, and counts afresh on each call.
 */
#include "MatchThree/Director/TileControl.h"

#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

int32_t TileControl::getCurChessBoardTileCount() const {
  int32_t count = 0;
  for (int32_t column = MatchDataPool::MZ_StartColumn; column <= MatchDataPool::MZ_EndColumn; ++column) {
    for (int32_t row = MatchDataPool::MZ_StartRow; row <= MatchDataPool::MZ_EndRow; ++row) {
      if (level->isExistTile(column, row)) ++count;
    }
  }
  return count;
}

}  // namespace MatchThree
