#pragma once

// Random boards for the move-line property, and the property itself; header only and free of the test
// framework, so that the benchmark that runs it over many boards can use it too.

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "MatchThree/Model/Items/ItemRoadFinal.h"
#include "MatchThree/Model/Items/ItemTransmit.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchTile.h"

namespace testsupport {

inline std::string cellText(MatchThree::CoordinateInt cell) {
  return "(" + std::to_string(cell.column) + "," + std::to_string(cell.row) + ")";
}

// Places a portal exit, fed by the entrance cell ({-1, -1}: the store pairs it with the first tile above).
inline void placePortalExit(MatchThree::MatchDataPool& store, MatchThree::CoordinateInt exitCell,
                            MatchThree::CoordinateInt entranceCell) {
  auto* exitItem = store.makeItem<MatchThree::ItemTransmit>(
      exitCell.column, exitCell.row, entranceCell.column, entranceCell.row, MatchThree::TransmitType_Out);
  store.addItemToCBAndRecord(exitItem, exitCell.column, exitCell.row);
}

// Places a portal entrance that feeds the exit cell.
inline void placePortalEntrance(MatchThree::MatchDataPool& store, MatchThree::CoordinateInt entranceCell,
                                MatchThree::CoordinateInt exitCell) {
  auto* entrance = store.makeItem<MatchThree::ItemTransmit>(
      entranceCell.column, entranceCell.row, exitCell.column, exitCell.row, MatchThree::TransmitType_In);
  store.addItemToCBAndRecord(entrance, entranceCell.column, entranceCell.row);
}

// Builds a random seven by seven board and its move lines (initGameStart): each cell a hole or a tile
// pointing down (most often), left, right, up or nowhere, now and then with a road end; up to three
// portals, an exit now and then without a partner and an entrance now and then feeding a second exit.
// Returns the board as text, top row first ('#' hole, '.' down, '<' '>' '^', 'o' no direction, '*' after
// a road end), and its portals as "exit <- entrance".
inline std::string randomMoveLineBoard(MatchThree::MatchDataPool& store, std::mt19937& random) {
  using MatchThree::CoordinateInt;
  constexpr int32_t kSize = 7;
  constexpr char kKinds[] = {'.', '.', '.', '.', '.', '.', '<', '>', '^', 'o', '#'};
  MatchThree::MatchDataPool::TotalNumColumns = kSize;
  MatchThree::MatchDataPool::TotalNumRows = kSize;
  store.initData();
  std::string text;
  std::vector<CoordinateInt> tiled;
  for (int32_t row = kSize - 1; row >= 0; --row) {
    for (int32_t column = 0; column < kSize; ++column) {
      const char kind = kKinds[random() % std::size(kKinds)];
      text.push_back(kind);
      if (kind == '#') {
        store.deleteTile(column, row);
        text.push_back(' ');
        continue;
      }
      MatchThree::MatchTile* tile = store.getTile(column, row);
      if (kind == '<') tile->TileDirection = CoordinateInt(-1, 0);
      if (kind == '>') tile->TileDirection = CoordinateInt(1, 0);
      if (kind == '^') tile->TileDirection = CoordinateInt(0, 1);
      if (kind == 'o') tile->TileDirection = CoordinateInt(0, 0);
      const bool roadEnd = random() % 16 == 0;
      if (roadEnd) {
        store.addItemToCBAndRecord(store.makeItem<MatchThree::ItemRoadFinal>(column, row), column, row);
      }
      text.push_back(roadEnd ? '*' : ' ');
      tiled.emplace_back(column, row);
    }
    text += "  row " + std::to_string(row) + "\n";
  }
  std::shuffle(tiled.begin(), tiled.end(), random);
  const std::size_t portals = std::min<std::size_t>(random() % 4, tiled.size() / 2);
  std::vector<CoordinateInt> entrances;
  text += "exits:";
  for (std::size_t p = 0; p < portals; ++p) {
    const CoordinateInt exitCell = tiled[2 * p];
    if (random() % 3 == 0) {
      placePortalExit(store, exitCell, {-1, -1});
      text += " " + cellText(exitCell) + " <- above";
      continue;
    }
    const bool shared = !entrances.empty() && random() % 3 == 0;
    const CoordinateInt entranceCell = shared ? entrances.back() : tiled[2 * p + 1];
    placePortalExit(store, exitCell, entranceCell);
    if (!shared) placePortalEntrance(store, entranceCell, exitCell);
    entrances.push_back(entranceCell);
    text += " " + cellText(exitCell) + " <- " + cellText(entranceCell);
  }
  store.initGameStart();
  return text;
}

// Why the store's move lines are unsound, or empty: every line must be a path of feeding cells from its
// end, with no cell twice, and the next cells built from the lines must lead every line cell to a line end
// without a cycle.
inline std::string moveLineFault(const MatchThree::MatchDataPool& store) {
  const int32_t cells = store.gridColumns() * store.gridRows();
  for (const std::vector<MatchThree::CoordinateInt>& line : store.totalMoveLineList) {
    if (line.empty()) return "an empty line";
    if (!store.isEndPosInMoveLine(line.front().column, line.front().row)) {
      return "the line from " + cellText(line.front()) + " does not start at an end";
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
      for (std::size_t j = i + 1; j < line.size(); ++j) {
        if (line[i] == line[j]) return cellText(line[i]) + " twice on a line";
      }
      if (i == 0) continue;
      const MatchThree::MatchTile* feeder = store.getTileSafe(line[i].column, line[i].row);
      const MatchThree::MatchTile* fed = store.getTileSafe(line[i - 1].column, line[i - 1].row);
      if (feeder == nullptr || fed == nullptr) return "a line through a hole at " + cellText(line[i]);
      const bool byDirection = line[i] + feeder->TileDirection == line[i - 1];
      const bool byPortal = fed->ExistTransmitOut && fed->PartnerTransmitInPos == line[i];
      if (!byDirection && !byPortal) return cellText(line[i]) + " does not feed " + cellText(line[i - 1]);
    }
    // Followed through ends too (an end may feed another line through a portal), the next cells must
    // stop, and at an end.
    for (std::size_t i = 1; i < line.size(); ++i) {
      MatchThree::CoordinateInt at = line[i];
      for (int32_t steps = 0;; ++steps) {
        if (steps > cells) return "the next cells from " + cellText(line[i]) + " form a cycle";
        const MatchThree::MatchTile* tile = store.getTileSafe(at.column, at.row);
        if (tile == nullptr) return "the next cells from " + cellText(line[i]) + " leave the tiles";
        if (tile->TileNextPos.isNull()) break;
        at = tile->TileNextPos;
      }
      if (!store.isEndPosInMoveLine(at.column, at.row)) {
        return "the next cells from " + cellText(line[i]) + " stop short of an end at " + cellText(at);
      }
    }
  }
  return "";
}

}  // namespace testsupport
