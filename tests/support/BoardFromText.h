#pragma once

#include <string>

#include "MatchThree/Model/MatchDataPool.h"

namespace testsupport {

// Puts the store's process-wide values and the rules configuration back to their start values when made
// and again when it goes, so a test neither sees nor leaves another test's board size.
class ScopedStoreStatics {
 public:
  ScopedStoreStatics();
  ~ScopedStoreStatics();
  ScopedStoreStatics(const ScopedStoreStatics&) = delete;
  ScopedStoreStatics& operator=(const ScopedStoreStatics&) = delete;
};

// Builds a level's board in a store from a small text grid, top row first, one character per cell
// (spaces and empty lines are ignored; every row must be as wide as the first):
//   '.'            tile, default downward direction, no piece
//   '#'            no tile (a hole)
//   'A'..'F'       tile with an idle piece of that colour
//   '^' 'v' '<' '>' tile pointing up, down, left, right
//   'o'            tile with direction (0, 0)
//   'S'            tile with a spawner of plain pieces, no piece
//   'X'            tile with a hard stone: a middle-layer blocker that does not fall
// Sets the board size from the grid, runs initData (the store's CenterPos is kept) and fills the cells.
// Throws std::invalid_argument for an unknown character or ragged rows.
void boardFromText(MatchThree::MatchDataPool& store, const std::string& text);

// Makes an element and places it where a level would put it: whatever holds a layer slot it takes (the
// piece of a text grid, for one) is taken off the board and out of the indexes first. Null when the
// factory makes nothing of the kind or a cell of it is off the board.
MatchThree::ItemBase* putElementOver(MatchThree::MatchDataPool& store, int32_t column, int32_t row,
                                     MatchThree::MyElement element, int32_t level, int32_t option1 = 0,
                                     int32_t option2 = 0, int32_t option3 = 0, int32_t option4 = 0);

// The board as text in the same notation, top row first, rows joined by '\n'. A tile keeps its direction
// character unless it holds a piece; other items are not shown.
std::string boardToText(const MatchThree::MatchDataPool& store);

}  // namespace testsupport
