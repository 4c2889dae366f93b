/*
 * Converts between small text grids and the board of a store. boardFromText has readRows clean and
 * check the text, sets the static board size, lets initData make the plain board and then changes
 * the cells that differ from it; boardToText goes the other way. putElementOver adds elements that
 * have no character of their own to a board already built. Since the size is static,
 * ScopedStoreStatics resets it around a test.
 */
#include "support/BoardFromText.h"

#include <sstream>
#include <stdexcept>
#include <vector>

#include "MatchThree/Model/MatchConfig.h"

namespace testsupport {

using MatchThree::CoordinateInt;
using MatchThree::MatchDataPool;

namespace {

std::vector<std::string> readRows(const std::string& text) {
  std::vector<std::string> rows;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::string cells;
    for (char c : line) {
      // Dropping blanks makes "A B" and "AB" the same row, and dropping '\r' accepts text with
      // Windows line ends.
      if (c != ' ' && c != '\t' && c != '\r') cells.push_back(c);
    }
    if (cells.empty()) continue;
    if (!rows.empty() && cells.size() != rows.front().size()) {
      throw std::invalid_argument("board text: rows of different widths");
    }
    rows.push_back(cells);
  }
  // With this check the caller can read the width from the first row without testing for an empty
  // grid.
  if (rows.empty()) throw std::invalid_argument("board text: no rows");
  return rows;
}

// Rows count upwards, so '^' is +1 in y. For other characters it returns false and leaves
// direction as it was.
bool directionFor(char c, CoordinateInt& direction) {
  switch (c) {
    case '^':
      direction = CoordinateInt(0, 1);
      return true;
    case 'v':
      direction = CoordinateInt(0, -1);
      return true;
    case '<':
      direction = CoordinateInt(-1, 0);
      return true;
    case '>':
      direction = CoordinateInt(1, 0);
      return true;
    case 'o':
      direction = CoordinateInt(0, 0);
      return true;
    default:
      return false;
  }
}

// The default downward direction comes back as '.', so a 'v' in the input does not survive a round
// trip as 'v'. Directions outside the five known ones, such as diagonals, give '?'.
char directionChar(const CoordinateInt& direction) {
  if (direction == CoordinateInt(0, 1)) return '^';
  if (direction == CoordinateInt(-1, 0)) return '<';
  if (direction == CoordinateInt(1, 0)) return '>';
  if (direction == CoordinateInt(0, 0)) return 'o';
  if (direction == CoordinateInt(0, -1)) return '.';
  return '?';
}

}  // namespace

ScopedStoreStatics::ScopedStoreStatics() {
  MatchDataPool::resetStatics();
  MatchThree::MatchConfig::resetToDefaults();
}

ScopedStoreStatics::~ScopedStoreStatics() {
  MatchDataPool::resetStatics();
  MatchThree::MatchConfig::resetToDefaults();
}

void boardFromText(MatchDataPool& store, const std::string& text) {
  const std::vector<std::string> rows = readRows(text);
  const auto height = static_cast<int32_t>(rows.size());
  const auto width = static_cast<int32_t>(rows.front().size());
  // The size has to be in place before initData, since the loop below works on the tiles that call
  // leaves behind.
  MatchDataPool::TotalNumColumns = width;
  MatchDataPool::TotalNumRows = height;
  store.initData();
  for (int32_t line = 0; line < height; ++line) {
    const int32_t row = height - 1 - line;
    for (int32_t column = 0; column < width; ++column) {
      const char c = rows[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)];
      CoordinateInt direction;
      if (c == '.') continue;
      if (c == '#') {
        store.deleteTile(column, row);
      } else if (directionFor(c, direction)) {
        store.getTile(column, row)->TileDirection = direction;
      } else if (c == 'S') {
        store.createElementAddToCBAndRecord(column, row, MatchThree::Ele_ItemExit,
                                            MatchThree::DropElementType_Pieces, 0, 0, 0, 0);
      } else if (c == 'X') {
        store.createElementAddToCBAndRecord(column, row, MatchThree::Ele_HardStone, 1, 0, 0, 0, 0);
      } else if (c >= 'A' && c <= 'F') {
        // The colours must follow each other in the enum, as 'C' becomes PiecesType_A + 2.
        const auto colour = static_cast<MatchThree::PiecesType>(MatchThree::PiecesType_A + (c - 'A'));
        store.createPiecesAddToCBAndRecord(column, row, colour, MatchThree::PiecesEffect_None, 1);
      } else {
        // Thrown while filling, so the cells before the bad character are already in the store and
        // the new size is set.
        throw std::invalid_argument(std::string("board text: unknown cell '") + c + "'");
      }
    }
  }
}

std::string boardToText(const MatchDataPool& store) {
  std::string text;
  for (int32_t row = store.gridRows() - 1; row >= 0; --row) {
    for (int32_t column = 0; column < store.gridColumns(); ++column) {
      const MatchThree::MatchTile* tile = store.getTile(column, row);
      const MatchThree::Pieces* pieces = store.getPieces(column, row);
      // The hole is tested first because the last branch reads the tile's direction.
      if (tile == nullptr) {
        text.push_back('#');
      } else if (pieces != nullptr && pieces->PiecesType >= MatchThree::PiecesType_A &&
                 pieces->PiecesType <= MatchThree::PiecesType_F) {
        text.push_back(static_cast<char>('A' + (pieces->PiecesType - MatchThree::PiecesType_A)));
      } else {
        // Spawners, stones and pieces outside A to F end up here too, and show only the direction
        // of their tile.
        text.push_back(directionChar(tile->TileDirection));
      }
    }
    if (row > 0) text.push_back('\n');
  }
  return text;
}

MatchThree::ItemBase* putElementOver(MatchThree::MatchDataPool& store, int32_t column, int32_t row,
                                     MatchThree::MyElement element, int32_t level, int32_t option1,
                                     int32_t option2, int32_t option3, int32_t option4) {
  MatchThree::ItemBase* item =
      store.createElement(column, row, element, level, option1, option2, option3, option4);
  if (item == nullptr) return nullptr;
  // One holder per taken cell at most; the bound keeps a refusing store from looping.
  for (int i = 0; i < 16; ++i) {
    // The store is asked again after each removal, since an item over several cells or layers can
    // meet more than one occupant.
    MatchThree::ItemBase* occupant = store.getSlotOccupant(item, column, row);
    if (occupant == nullptr) break;
    store.takeItem(occupant);
  }
  // The item is added only when the store says it fits. Occupants taken off above stay off even if
  // this ends in null.
  return store.canPlaceItem(item, column, row) && store.addItemToCBAndRecord(item, column, row) ? item
                                                                                                : nullptr;
}

}  // namespace testsupport
