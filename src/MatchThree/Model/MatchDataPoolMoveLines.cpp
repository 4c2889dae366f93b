/*
 * Works out how items flow over the board and answers the geometric questions that go with it.
 * Portals are paired first, then the cells where flow stops are found, and from there a search
 * runs against the tile directions to collect lines stored end first, from which the tiles get
 * their next cells. That order matters, because the end search and the source search both read the
 * portal flags on the tiles. The later code reads the finished lines, moves the match zone between
 * sub-zones inside the board bounds, and looks up neighbours, fences and coordinate lists. In
 * these coordinates a larger row is nearer the top.
 */
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <utility>

#include "Common/Utils/LogUtil.h"
#include "MatchThree/Model/Items/ItemCellFeatures.h"
#include "MatchThree/Model/Items/ItemTransmit.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchDefine.h"

namespace MatchThree {

namespace {

constexpr CoordinateInt opposite(CoordinateInt direction) { return CoordinateInt(0, 0) - direction; }

// The four directions are the unit steps along one axis.
bool isFourDirection(CoordinateInt direction) {
  return (direction.column == 0 && (direction.row == 1 || direction.row == -1)) ||
         (direction.row == 0 && (direction.column == 1 || direction.column == -1));
}

// A road end is unlayered: a cell without unlayered items has none.
const bool kRoadFinalUnlayered = MatchDefine::getElementOrderType(Ele_RoadFinal) == OrderType_None;

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Move lines and portals

namespace {

// The next cell of every line cell toward its line's end.
void setTileNextPosFromLines(MatchDataPool& store) {
  // A cell on several lines (a portal entrance also feeds the cell it points at, and a road end may be an
  // entrance) takes the next cell of the last of them, unless the next cells from there lead back to it.
  // Walking each line from its end, every cell but an end gets a next cell, so from every line cell the
  // next cells reach an end and never run round.
  const std::size_t cells = static_cast<std::size_t>(std::max(store.gridColumns(), 1)) *
                            static_cast<std::size_t>(std::max(store.gridRows(), 1));
  // Follows the next cells set so far and tells whether they pass through the target. The step
  // limit is the number of grid cells, which a chain without repeats cannot exceed, so the walk
  // ends whatever the tiles hold.
  auto leadsTo = [&store, cells](CoordinateInt from, CoordinateInt target) {
    for (std::size_t steps = 0; steps <= cells; ++steps) {
      if (from == target) return true;
      const MatchTile* tile = store.getTileSafe(from.column, from.row);
      if (tile == nullptr || tile->TileNextPos.isNull()) return false;
      from = tile->TileNextPos;
    }
    return true;  // not reached: the next cells never form a cycle
  };
  for (std::size_t i = store.totalMoveLineList.size(); i-- > 0;) {
    const std::vector<CoordinateInt>& line = store.totalMoveLineList[i];
    for (std::size_t j = 1; j < line.size(); ++j) {
      MatchTile* tile = store.getTileSafe(line[j].column, line[j].row);
      if (tile == nullptr || !tile->TileNextPos.isNull()) continue;
      // Index j - 1 is one step nearer the end, since lines are stored end first. When that step
      // would close a ring the tile stays unset here, and a line with a lower index may still fill
      // it.
      if (!leadsTo(line[j - 1], line[j])) tile->TileNextPos = line[j - 1];
    }
  }
}

}  // namespace

// Rebuilds the lines from scratch. The tags are cleared before the portals are paired, and the
// portals are paired before the ends are searched, because an entrance must not count as an end
// merely because no tile lies ahead of it.
void MatchDataPool::setTotalMoveLine() {
  totalFinalPosList.clear();
  totalMoveLineList.clear();
  clearStartEndTagInMatchTile();
  setTansmitTagOnTile();
  findFinalPosList(totalFinalPosList);

  std::vector<std::vector<CoordinateInt>> workLines;
  for (std::size_t f = 0; f < totalFinalPosList.size(); ++f) {
    const CoordinateInt finalPos = totalFinalPosList[f];
    // The list must be empty for each end, since findMoveLine seeds a new line only then and
    // otherwise extends the lines it is given.
    workLines.clear();
    findMoveLine(finalPos.column, finalPos.row, workLines);
    for (std::vector<CoordinateInt>& line : workLines) {
      if (line.empty()) continue;
      // The index the line will have once it is appended below, so nothing may be added to the
      // list between here and that append.
      const auto lineIndex = static_cast<int32_t>(totalMoveLineList.size());
      // Index 0 is left to the end tile below, so a one-cell line is registered once. The empty
      // check above keeps size() - 1 from wrapping around.
      for (std::size_t j = line.size() - 1; j >= 1; --j) {
        if (MatchTile* tile = getTileSafe(line[j].column, line[j].row)) tile->addBelongLineIndex(lineIndex);
      }
      if (MatchTile* endTile = getTileSafe(line.front().column, line.front().row)) {
        endTile->addBelongLineIndex(lineIndex);
        endTile->IsEndPosInLine = true;
      }
      // The back of the line is its farthest upstream cell. In a one-cell line this is the same
      // tile as the end, which then carries both tags.
      if (MatchTile* startTile = getTileSafe(line.back().column, line.back().row)) {
        startTile->IsStartPosInLine = true;
      }
      totalMoveLineList.push_back(std::move(line));
    }
  }
  setTileNextPosFromLines(*this);
  ++moveLineBuilds;
}

// Partner positions are not reset here. The line code uses them only while the matching
// ExistTransmitIn or ExistTransmitOut flag is set, so clearing the flags is enough to retire them.
void MatchDataPool::clearStartEndTagInMatchTile() {
  for (int32_t column = S_StartColumn; column <= S_EndColumn; ++column) {
    for (int32_t row = S_StartRow; row <= S_EndRow; ++row) {
      MatchTile* tile = getTileSafe(column, row);
      if (tile == nullptr) continue;
      tile->IsStartPosInLine = false;
      tile->IsEndPosInLine = false;
      tile->ExistTransmitIn = false;
      tile->ExistTransmitOut = false;
      tile->TileNextPos = CoordinateInt(-1, -1);
    }
  }
}

// Pairs portal exits with their entrances and writes the link on both tiles. An exit without a
// partner gets an entrance made for it, so this can add items to the board as well as set flags.
void MatchDataPool::setTansmitTagOnTile() {
  const std::vector<ItemBase*>* exits = getElementList(Ele_Transmit_Out);
  if (exits == nullptr) return;
  for (std::size_t i = 0; i < exits->size(); ++i) {
    auto* exitItem = dynamic_cast<ItemTransmit*>((*exits)[i]);
    if (exitItem == nullptr) continue;
    const CoordinateInt exitCell(exitItem->Column, exitItem->Row);
    MatchTile* exitTile = getTileSafe(exitCell.column, exitCell.row);
    if (exitTile == nullptr) continue;

    // The search goes toward higher rows in the exit's own column and skips missing tiles. For an
    // exit at (3, 2) with no tile at (3, 3) but one at (3, 4), the entrance is made at (3, 4).
    // Storing the partner on the exit keeps a later rebuild from making a second entrance.
    if (exitItem->PartnerColumn == -1 && exitItem->PartnerRow == -1) {
      for (int32_t row = exitCell.row + 1; row <= S_EndRow; ++row) {
        if (!isExistTile(exitCell.column, row)) continue;
        auto* entrance =
            makeItem<ItemTransmit>(exitCell.column, row, exitCell.column, exitCell.row, TransmitType_In);
        addItemToCB(entrance, exitCell.column, row);
        recordElement(entrance);
        exitItem->PartnerColumn = exitCell.column;
        exitItem->PartnerRow = row;
        break;
      }
    }

    // An exit left without a tiled partner cell stays unpaired: no line may run through a missing tile.
    const CoordinateInt entranceCell(exitItem->PartnerColumn, exitItem->PartnerRow);
    MatchTile* entranceTile = getTileSafe(entranceCell.column, entranceCell.row);
    if (entranceTile == nullptr) continue;
    exitTile->ExistTransmitOut = true;
    exitTile->PartnerTransmitInPos = entranceCell;
    // If two exits name the same entrance, the entrance keeps the later exit as its target while
    // both exits still have it as a source.
    entranceTile->ExistTransmitIn = true;
    entranceTile->PartnerTransmitOutPos = exitCell;
  }
}

// Appends the cells where flow stops, without clearing the list. Besides road ends, these are
// cells whose next cell has no tile or flows straight back. If (2, 3) flows by (0, 1) and (2, 4)
// by (0, -1), they face each other and both are ends.
void MatchDataPool::findFinalPosList(std::vector<CoordinateInt>& finalPosList) const {
  for (int32_t column = S_StartColumn; column <= S_EndColumn; ++column) {
    for (int32_t row = S_StartRow; row <= S_EndRow; ++row) {
      if (!isGridCell(column, row)) continue;
      bool isFinal = getFixedTypeItem(column, row, Ele_RoadFinal) != nullptr;
      if (!isFinal) {
        const MatchTile* tile = getTile(column, row);
        // Flow into an entrance goes on at its exit, so such a cell is an end only if it holds a
        // road end, which was tested first. A tile with direction (0, 0) steps onto itself and
        // equals its own opposite, so it counts as an end.
        if (tile != nullptr && !tile->ExistTransmitIn) {
          const CoordinateInt next = CoordinateInt(column, row) + tile->TileDirection;
          const MatchTile* nextTile = getTileSafe(next.column, next.row);
          isFinal = nextTile == nullptr || nextTile->TileDirection == opposite(tile->TileDirection);
        }
      }
      if (isFinal && !isContainCoordinate(finalPosList, column, row)) {
        finalPosList.emplace_back(column, row);
      }
    }
  }
}

// Grows lines upstream from a final cell, one per way the flow can arrive. An empty list is seeded
// with the cell itself; in a filled list, the lines whose last cell is the given one are extended
// and the others are left alone.
void MatchDataPool::findMoveLine(int32_t fixedColumn, int32_t fixedRow,
                                 std::vector<std::vector<CoordinateInt>>& moveLineList) {
  const CoordinateInt fixed(fixedColumn, fixedRow);
  if (moveLineList.empty()) moveLineList.push_back({fixed});

  // Depth first, in the order of each cell's sources. Every search path grows its own line, so a line is
  // exactly the path from its final position to its tip; a source already on that path is not followed,
  // so a loop in the level's directions or portals ends there. The budget bounds the work on any input:
  // a board's real lines use a small part of it.
  struct Frame {
    CoordinateInt cell;
    // An index rather than a reference, because adding branches to moveLineList can move its lines
    // in memory.
    std::size_t line;
  };
  std::vector<Frame> stack;
  // Pushed in reverse so that the first matching line is popped first.
  for (std::size_t i = moveLineList.size(); i-- > 0;) {
    if (!moveLineList[i].empty() && moveLineList[i].back() == fixed) stack.push_back({fixed, i});
  }
  std::vector<CoordinateInt> sources;
  std::vector<Frame> next;
  const std::size_t cells =
      static_cast<std::size_t>(std::max(gridColumns_, 1)) * static_cast<std::size_t>(std::max(gridRows_, 1));
  // Counted in path cells copied plus one per step. A 9 by 9 grid gives 64 * 81 + 64 = 5248.
  std::size_t budget = 64 * cells + 64;

  while (!stack.empty()) {
    const Frame frame = stack.back();
    stack.pop_back();
    findSourceColumnRow(frame.cell.column, frame.cell.row, sources);
    {
      const std::vector<CoordinateInt>& path = moveLineList[frame.line];
      std::erase_if(sources,
                    [&path](const CoordinateInt& source) { return isContainCoordinate(path, source); });
    }
    // With nothing left upstream the line is complete and simply stays in the list as it is.
    if (sources.empty()) continue;

    next.clear();
    std::size_t spent = 1;
    // Each source after the first gets a copy of the path so far. From path {A} with sources B, C
    // and D, the new lines are {A, C} and {A, D}, the old one becomes {A, B}, and spent is 1 + 2 +
    // 2 = 5. The copies must be made before sources[0] is appended below, or they would contain B
    // as well.
    for (std::size_t k = 1; k < sources.size(); ++k) {
      std::vector<CoordinateInt> branch = moveLineList[frame.line];
      branch.push_back(sources[k]);
      spent += branch.size();
      next.push_back({sources[k], moveLineList.size()});
      moveLineList.push_back(std::move(branch));
    }
    moveLineList[frame.line].push_back(sources[0]);
    // Tested before the subtraction, since the budget is unsigned and would wrap to a huge value.
    // On a stop the lines gathered so far remain in the list, some of them possibly cut short
    // upstream.
    if (spent >= budget) {
      LogUtil::Warning("move lines: the level's tile directions branch too often; the line search stopped");
      return;
    }
    budget -= spent;
    // Branches go on in reverse and the first source goes on last, so the sources are popped in
    // the order findSourceColumnRow listed them.
    for (std::size_t k = next.size(); k-- > 0;) stack.push_back(next[k]);
    stack.push_back({sources[0], frame.line});
  }
}

// Lists the cells that feed the given one: the paired entrance first if it is a portal exit, then
// the neighbours whose direction points at it. That order decides which branch continues the
// existing line in findMoveLine. The list is cleared first and stays empty for a cell off the
// board or without a tile.
void MatchDataPool::findSourceColumnRow(int32_t fixedColumn, int32_t fixedRow,
                                        std::vector<CoordinateInt>& sourcePosList) const {
  sourcePosList.clear();
  // The cells the safe accessors accept, clipped once: a neighbour one step from a cell in them leaves
  // them only past the bound on its side.
  const CellSpan span = safeBoardSpan();
  if (!span.contains(fixedColumn, fixedRow)) return;
  const std::ptrdiff_t fixedAt = spanIndex(fixedColumn, fixedRow);
  const MatchTile* fixedTile = tileAtIndex(fixedAt);
  if (fixedTile == nullptr) return;
  const bool exitHere = fixedTile->ExistTransmitOut;
  const CoordinateInt entrance = fixedTile->PartnerTransmitInPos;
  const CoordinateInt flow = fixedTile->TileDirection;
  if (exitHere) sourcePosList.push_back(entrance);
  // A neighbour's grid index is the cell's moved by a row count per column.
  const auto rows = static_cast<std::ptrdiff_t>(gridRows());
  const MatchItem* stacks = cellStacks();
  const CoordinateInt fixed(fixedColumn, fixedRow);
  auto consider = [&](CoordinateInt direction) __attribute__((always_inline)) {
    // The cell flows toward this neighbour, so the neighbour is not a source even when it points
    // back. This matches findFinalPosList, where two facing cells are separate ends.
    if (flow == direction) return;
    const CoordinateInt neighbour = fixed + direction;
    // The index arithmetic below needs this check. With rows 0 to 8, one step up from (2, 8) would
    // give the index of (3, 0), a real cell that is no neighbour.
    if ((direction.column < 0 && neighbour.column < span.column0) ||
        (direction.column > 0 && neighbour.column > span.column1) ||
        (direction.row < 0 && neighbour.row < span.row0) ||
        (direction.row > 0 && neighbour.row > span.row1)) {
      return;
    }
    const std::ptrdiff_t at = fixedAt + direction.column * rows + direction.row;
    const MatchTile* tile = tileAtIndex(at);
    // A neighbour feeds this cell only if it points at it: the one above, reached by (0, 1), must
    // flow by (0, -1).
    if (tile == nullptr || tile->TileDirection != opposite(direction)) return;
    if (stacks != nullptr) {
      const MatchItem& stack = stacks[at];
      // A neighbour holding a road end stops its own flow and passes nothing on by direction. The
      // cheap test for an empty list comes first and spares the item lookup on cells that cannot
      // hold one.
      if ((!kRoadFinalUnlayered || !stack.otherOrderItemList.empty()) &&
          stack.getFixedTypeItem(Ele_RoadFinal) != nullptr) {
        return;
      }
    }
    // An entrance that also points into its own exit feeds it once.
    if (exitHere && neighbour == entrance) return;
    sourcePosList.push_back(neighbour);
  };
  // In the list's order, each direction a constant.
  [&consider]<std::size_t... I>(std::index_sequence<I...>) {
    (consider(MatchDefine::FourCoorDirectionList[I]), ...);
  }
  (std::make_index_sequence<MatchDefine::FourCoorDirectionList.size()>());
}

// Takes one step downstream. The tile ahead wins over the portal, so an entrance sends flow to its
// exit only when no tile lies in its direction. On false, which covers line ends and missing
// tiles, the two outputs are left unchanged.
bool MatchDataPool::findTargetColumnRow(int32_t fixedColumn, int32_t fixedRow, int32_t& targetColumn,
                                        int32_t& targetRow) const {
  if (isEndPosInMoveLine(fixedColumn, fixedRow)) return false;
  const MatchTile* tile = getTileSafe(fixedColumn, fixedRow);
  if (tile == nullptr) return false;
  const CoordinateInt next = CoordinateInt(fixedColumn, fixedRow) + tile->TileDirection;
  if (isExistTile(next.column, next.row)) {
    targetColumn = next.column;
    targetRow = next.row;
    return true;
  }
  if (tile->ExistTransmitIn) {
    targetColumn = tile->PartnerTransmitOutPos.column;
    targetRow = tile->PartnerTransmitOutPos.row;
    return true;
  }
  return false;
}

// Appends, for each line through the cell, the part from that cell upstream. Since lines are
// stored end first, upstream means toward the back: for line {A, B, C, D} and cell B the result is
// {B, C, D}. Existing entries in moveLineList are kept.
void MatchDataPool::findSourceMoveLine(int32_t fixedColumn, int32_t fixedRow,
                                       std::vector<std::vector<CoordinateInt>>& moveLineList) const {
  const CoordinateInt fixed(fixedColumn, fixedRow);
  for (const std::vector<CoordinateInt>& line : totalMoveLineList) {
    // The first match is the only one, because findMoveLine never puts a cell on the same line
    // twice.
    auto at = std::find(line.begin(), line.end(), fixed);
    if (at == line.end()) continue;
    std::vector<CoordinateInt> upstream{fixed};
    for (auto it = at + 1; it != line.end(); ++it) {
      // Stops at the first cell outside the match zone, even if the line comes back into it later.
      // The given cell itself is not tested.
      if (!isMatchZoneColumnRow(it->column, it->row, true)) break;
      upstream.push_back(*it);
    }
    moveLineList.push_back(std::move(upstream));
  }
}

// Takes a snapshot of the exits, keyed by encoded cell. isExistTransmitOutAtColumnRow reads this
// record and not the board, so it has to be rebuilt after exits change.
void MatchDataPool::setRecordTransmitOutColumn() {
  recordTransmitOutColumnDic.clear();
  const std::vector<ItemBase*>* exits = getElementList(Ele_Transmit_Out);
  if (exits == nullptr) return;
  for (const ItemBase* exitItem : *exits) {
    recordTransmitOutColumnDic[getEncodeColumnRow(exitItem->Column, exitItem->Row)] = true;
  }
}

bool MatchDataPool::isExistTransmitOutAtColumnRow(int32_t column, int32_t row) const {
  const bool* entered = recordTransmitOutColumnDic.tryGet(getEncodeColumnRow(column, row));
  return entered != nullptr && *entered;
}

// ---------------------------------------------------------------------------------------------------
// Sub-zones

void MatchDataPool::addOverSizeSubZone(OverSizeSubZoneInfo info) {
  // The zone's index is its place in the list, whatever the caller had set, so it can be passed
  // straight to the index lookups below.
  info.focusIndex = static_cast<int32_t>(overSizeSubZoneInfoList.size());
  overSizeSubZoneInfoList.push_back(info);
}

OverSizeSubZoneInfo MatchDataPool::getOverSizeSubZoneInfo(int32_t index) const {
  // An index out of range gives a default zone with its focus at (0, 0), which looks the same as a
  // real focus there. Callers that must tell them apart have to check the index themselves.
  if (index < 0 || index >= getOverSizeSubZoneCount()) {
    OverSizeSubZoneInfo zeros;
    zeros.focusColumn = 0;
    zeros.focusRow = 0;
    return zeros;
  }
  return overSizeSubZoneInfoList[static_cast<std::size_t>(index)];
}

void MatchDataPool::getOverSizeSubZoneFocusPosList(std::vector<CoordinateInt>& focusPosList) const {
  focusPosList.clear();
  for (const OverSizeSubZoneInfo& zone : overSizeSubZoneInfoList) {
    focusPosList.emplace_back(zone.focusColumn, zone.focusRow);
  }
}

MatchVec2 MatchDataPool::getOverSizeSubZoneCenterPos(int32_t index) const {
  if (index < 0 || index >= getOverSizeSubZoneCount()) return MatchVec2(0.0f, 0.0f);
  const OverSizeSubZoneInfo& zone = overSizeSubZoneInfoList[static_cast<std::size_t>(index)];
  // The centre is the midpoint between the points of the two corner cells, so the order of start
  // and end does not affect it.
  const MatchVec2 start = pointForColumnRow(zone.startColumn, zone.startRow);
  const MatchVec2 end = pointForColumnRow(zone.endColumn, zone.endRow);
  return (start + end) * 0.5f;
}

// Makes a sub-zone the current match zone. An index out of range changes neither the index nor the
// zone.
void MatchDataPool::changeFocusPoint(int32_t focusIndex) {
  if (focusIndex < 0 || focusIndex >= getOverSizeSubZoneCount()) return;
  currentFocusIndex = focusIndex;
  const OverSizeSubZoneInfo& zone = overSizeSubZoneInfoList[static_cast<std::size_t>(focusIndex)];
  // The zone is clipped to the board: with board columns 0 to 17, a zone from 9 to 20 becomes 9 to
  // 17. std::clamp needs the board's start not to exceed its end, so the board bounds must be set
  // first.
  MZ_StartColumn = std::clamp(zone.startColumn, S_StartColumn, S_EndColumn);
  MZ_EndColumn = std::clamp(zone.endColumn, S_StartColumn, S_EndColumn);
  MZ_StartRow = std::clamp(zone.startRow, S_StartRow, S_EndRow);
  MZ_EndRow = std::clamp(zone.endRow, S_StartRow, S_EndRow);
}

// Widens the match zone only. currentFocusIndex keeps its value, so it can name a sub-zone smaller
// than the zone in force.
void MatchDataPool::expandMatchZoneToWholeChessbard() {
  MZ_StartColumn = S_StartColumn;
  MZ_EndColumn = S_EndColumn;
  MZ_StartRow = S_StartRow;
  MZ_EndRow = S_EndRow;
}

// Tests the sub-zone's own bounds, both ends included, whatever the current match zone is. These
// bounds are not clipped to the board as they are in changeFocusPoint.
bool MatchDataPool::isInFixedFocusZoneColumnRow(int32_t column, int32_t row, int32_t focusIndex) const {
  if (focusIndex < 0 || focusIndex >= getOverSizeSubZoneCount()) return false;
  const OverSizeSubZoneInfo& zone = overSizeSubZoneInfoList[static_cast<std::size_t>(focusIndex)];
  return column >= zone.startColumn && column <= zone.endColumn && row >= zone.startRow && row <= zone.endRow;
}

// ---------------------------------------------------------------------------------------------------
// Neighbours and fences

namespace {

// Appends the neighbours inside the match zone in the order of the directions given. The list is
// neither cleared nor checked for duplicates. Fences block a direction only when the store's
// FenceBreakMatch and the caller's checkFenceBlock are both set.
template <class Store, std::size_t N>
void appendNeighbours(const Store& store, CoordinateInt fixedPos,
                      const std::array<CoordinateInt, N>& directions, std::vector<CoordinateInt>& getPosList,
                      bool checkFenceBlock) {
  for (const CoordinateInt& direction : directions) {
    if (store.FenceBreakMatch && checkFenceBlock &&
        store.checkItemFenceExist(fixedPos.column, fixedPos.row, direction)) {
      continue;
    }
    const CoordinateInt neighbour = fixedPos + direction;
    if (store.isMatchZoneColumnRow(neighbour.column, neighbour.row, true)) getPosList.push_back(neighbour);
  }
}

constexpr std::array<CoordinateInt, 2> kTopDown{MatchDefine::CoorDirection_Top,
                                                MatchDefine::CoorDirection_Bottom};
constexpr std::array<CoordinateInt, 2> kLeftRight{MatchDefine::CoorDirection_Left,
                                                  MatchDefine::CoorDirection_Right};

}  // namespace

void MatchDataPool::getSingleRoundPos(CoordinateInt fixedPos, std::vector<CoordinateInt>& getPosList,
                                      bool checkFenceBlock) const {
  appendNeighbours(*this, fixedPos, MatchDefine::FourCoorDirectionList, getPosList, checkFenceBlock);
}

void MatchDataPool::getSingleTopDownPos(CoordinateInt fixedPos, std::vector<CoordinateInt>& getPosList,
                                        bool checkFenceBlock) const {
  appendNeighbours(*this, fixedPos, kTopDown, getPosList, checkFenceBlock);
}

void MatchDataPool::getSingleLeftRightPos(CoordinateInt fixedPos, std::vector<CoordinateInt>& getPosList,
                                          bool checkFenceBlock) const {
  appendNeighbours(*this, fixedPos, kLeftRight, getPosList, checkFenceBlock);
}

// Collects the rim around a group of cells, leaving out the group itself and cells already in the
// list, including those the caller put there. For (2, 2) and (2, 3) that gives six cells if none
// is blocked or outside the zone.
void MatchDataPool::getMultipleRoundPos(const std::vector<CoordinateInt>& fixedPosList,
                                        std::vector<CoordinateInt>& getPosList, bool checkFenceBlock) const {
  for (const CoordinateInt& fixedPos : fixedPosList) {
    for (const CoordinateInt& direction : MatchDefine::FourCoorDirectionList) {
      // A fence blocks just this one side, so the same neighbour can still be added from another
      // cell of the group.
      if (FenceBreakMatch && checkFenceBlock &&
          checkItemFenceExist(fixedPos.column, fixedPos.row, direction)) {
        continue;
      }
      const CoordinateInt neighbour = fixedPos + direction;
      if (!isMatchZoneColumnRow(neighbour.column, neighbour.row, true)) continue;
      if (isContainCoordinate(fixedPosList, neighbour) || isContainCoordinate(getPosList, neighbour))
        continue;
      getPosList.push_back(neighbour);
    }
  }
}

// A fence lies between two cells and may be stored with either, so both are asked. For (3, 3) and
// direction (1, 0), the second lookup asks (4, 3) for direction (-1, 0). Diagonal and zero
// directions give null.
ItemFence* MatchDataPool::getItemFence(int32_t column, int32_t row, CoordinateInt directionType) const {
  if (!isFourDirection(directionType)) return nullptr;
  const std::ptrdiff_t at = safeGridIndex(column, row);
  if (const MatchItem* stack = at < 0 ? nullptr : matchItemAtIndex(at)) {
    if (ItemBase* fence = stack->getItemFence(directionType)) return dynamic_cast<ItemFence*>(fence);
  }
  const CoordinateInt neighbour = CoordinateInt(column, row) + directionType;
  // A negative index marks a cell outside the accepted range, so a fence on the outer edge can be
  // found only through the cell inside.
  const std::ptrdiff_t neighbourAt = safeGridIndex(neighbour.column, neighbour.row);
  if (const MatchItem* stack = neighbourAt < 0 ? nullptr : matchItemAtIndex(neighbourAt)) {
    return dynamic_cast<ItemFence*>(stack->getItemFence(opposite(directionType)));
  }
  return nullptr;
}

bool MatchDataPool::checkItemFenceExist(int32_t column, int32_t row, CoordinateInt directionType) const {
  return getItemFence(column, row, directionType) != nullptr;
}

bool MatchDataPool::checkTwoPosAdjacent(CoordinateInt posA, CoordinateInt posB) {
  return checkTwoPosAdjacent(posA.column, posA.row, posB.column, posB.row);
}

bool MatchDataPool::checkTwoPosAdjacent(int32_t columnA, int32_t rowA, int32_t columnB, int32_t rowB) {
  // Widened to 64 bits so that the difference of two extreme coordinates cannot overflow. The sum
  // is 1 for cells sharing a side, 2 for diagonal ones and 0 for the same cell. Whether the cells
  // are on the board is not checked.
  const int64_t dc = static_cast<int64_t>(columnA) - columnB;
  const int64_t dr = static_cast<int64_t>(rowA) - rowB;
  return std::llabs(dc) + std::llabs(dr) == 1;
}

// Gives the direction from posA to posB along a shared column or row, at any distance: (2, 1) to
// (2, 6) is Direction_Top. The same cell, or two cells sharing neither, gives Direction_None.
DirectionTypeEnum MatchDataPool::getDirectionWithTwoPos(CoordinateInt posA, CoordinateInt posB) {
  if (posA.column == posB.column) {
    if (posB.row > posA.row) return Direction_Top;
    if (posB.row < posA.row) return Direction_Down;
    return Direction_None;
  }
  if (posA.row == posB.row) return posB.column > posA.column ? Direction_Right : Direction_Left;
  return Direction_None;
}

// ---------------------------------------------------------------------------------------------------
// Coordinate lists

bool MatchDataPool::isContainCoordinate(const std::vector<CoordinateInt>& coordinateList,
                                        CoordinateInt coordinate) {
  return std::find(coordinateList.begin(), coordinateList.end(), coordinate) != coordinateList.end();
}

bool MatchDataPool::isContainCoordinate(const std::vector<CoordinateInt>& coordinateList, int32_t column,
                                        int32_t row) {
  return isContainCoordinate(coordinateList, CoordinateInt(column, row));
}

// Removes from operateList each coordinate found in mirrorList and keeps the order of the rest.
// The two must be different lists, because the erasing moves elements while mirrorList is being
// read.
void MatchDataPool::removeSameCoordinate(std::vector<CoordinateInt>& operateList,
                                         const std::vector<CoordinateInt>& mirrorList) {
  std::erase_if(operateList,
                [&mirrorList](const CoordinateInt& c) { return isContainCoordinate(mirrorList, c); });
}

// Fills a block twice as high as wide, or twice as wide as high when rotated, with pos as its top
// left cell. Level 1 at (3, 5) holds (3, 5) and (3, 4), or rotated (3, 5) and (4, 5).
void MatchDataPool::getBearBottomIceHoldPosList(CoordinateInt pos, int32_t level, bool rotate,
                                                std::vector<CoordinateInt>& holdPosList) {
  holdPosList.clear();
  // A level of zero or less gives an empty list, and the upper limit bounds the size of the block.
  // The cells are not clipped to the board, so callers may get positions outside it.
  const int32_t size = std::clamp(level, 0, MaxBoardSize);
  const int32_t width = rotate ? 2 * size : size;
  const int32_t height = rotate ? size : 2 * size;
  for (int32_t c = 0; c < width; ++c) {
    for (int32_t r = 0; r < height; ++r) holdPosList.push_back(pos + CoordinateInt(c, -r));
  }
}

}  // namespace MatchThree
