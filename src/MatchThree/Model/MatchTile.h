#pragma once

#include <cstdint>
#include <vector>

#include "MatchThree/Model/CoordinateInt.h"

namespace MatchThree {

// The static routing data of one board cell: where items leave it along its move line and whether a
// portal starts or ends here. Written while the level is prepared, read by the drop and refill process.
class MatchTile {
 public:
  MatchTile(int32_t column, int32_t row) : Column(column), Row(row) {}

  // Records that the move line with this index passes through the cell; an index is kept once.
  void addBelongLineIndex(int32_t lineIndex);

  // The tile owns nothing, so teardown has nothing to release.
  void onDelete() {}

  int32_t Column;
  int32_t Row;
  bool IsStartPosInLine = false;  // items enter the move line here
  bool IsEndPosInLine = false;    // the move line's final cell
  CoordinateInt TileDirection = CoordinateInt(0, -1);
  CoordinateInt TileNextPos = CoordinateInt(-1, -1);  // the next cell toward the line's end
  bool ExistTransmitIn = false;
  CoordinateInt PartnerTransmitOutPos = CoordinateInt(-1, -1);
  bool ExistTransmitOut = false;
  CoordinateInt PartnerTransmitInPos = CoordinateInt(-1, -1);
  bool IsItemMoveDestination = false;  // an item is being routed to this cell
  std::vector<int32_t> belongLineIndexList;
};

}  // namespace MatchThree
