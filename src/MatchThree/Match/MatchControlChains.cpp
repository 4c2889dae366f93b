// Chain detection, merging into shapes, the special each shape creates and where, and resolving.
#include <algorithm>
#include <array>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/MissionControl.h"
#include "MatchThree/Director/ScoreControl.h"
#include "MatchThree/Elements/CustomMarkControl.h"
#include "MatchThree/Match/EliminateChainRoundControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Match/MatchControlScan.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/Pieces.h"
#include "MatchThree/Model/StableSort.h"

namespace MatchThree {

namespace {

bool chainContains(const MatchChain* chain, const Pieces* pieces) { return chain->isPiecesExist(pieces); }

// Lines are the chains that have not been merged into a square or a T shape yet.
bool isLineChain(const MatchChain* chain) {
  return chain->ChainType == ChainType_Horizontal || chain->ChainType == ChainType_Vertical;
}

int32_t pieceCount(MatchChain* chain) { return static_cast<int32_t>(chain->getPiecesList().size()); }

}  // namespace

// Judges a piece by the cell its own Column and Row name, not by the cell it was found in. During
// a trial arrangement the two differ. Null, and a piece whose coordinates lead to no cell, cannot
// match.
bool MatchControl::piecesCouldMatchByNormal(Pieces* pieces, bool ignoreMove) const {
  if (pieces == nullptr) return false;
  const std::ptrdiff_t index = level->safeGridIndex(pieces->Column, pieces->Row);
  const MatchItem* cell = index < 0 ? nullptr : level->matchItemAtIndex(index);
  return cell != nullptr &&
         couldMatchByNormalInOwnCell(*level, pieces, cell, index, ignoreMove,
                                     [this](PiecesType colour) { return isNormalChainMatchLocked(colour); });
}

// Reads the match zone once into a grid of matchable pieces and their colours, and notes in
// passing whether and where a three or a square ends. The detectors then work on the grid alone.
// It must be filled again after the board changes.
void MatchControl::fillChainGrid() {
  // With this option moving pieces may enter the grid too; checkMatchChainNeedWait then holds back
  // a chain in which a piece is still dropping.
  const bool ignoreMove = MatchConfig::Cof_NormalMatchWaitDrop;
  chainGridColumn0 = MatchDataPool::MZ_StartColumn;
  chainGridRow0 = MatchDataPool::MZ_StartRow;
  // An inverted zone gives a size of 0, so the grid is simply empty.
  chainGridColumns = std::max(0, MatchDataPool::MZ_EndColumn - MatchDataPool::MZ_StartColumn + 1);
  chainGridRows = std::max(0, MatchDataPool::MZ_EndRow - MatchDataPool::MZ_StartRow + 1);
  const std::size_t cells =
      static_cast<std::size_t>(chainGridColumns) * static_cast<std::size_t>(chainGridRows);
  // Pieces and colours share one index: column offset times the number of rows, plus row offset.
  // An entry without a candidate is null in one and PiecesType_None in the other.
  chainGrid.assign(cells, nullptr);
  chainColours.assign(cells, static_cast<uint8_t>(PiecesType_None));
  chainRowMarks.assign(static_cast<std::size_t>(chainGridRows), 0);
  chainColumnMarks.assign(static_cast<std::size_t>(chainGridColumns), 0);
  // The fill only reads, so each colour's chain hold is read once.
  std::array<bool, PiecesType_F + 1> colourHeld{};
  // Without any hold entry the array keeps its false values and the lookups are saved. It is
  // indexed by the colour itself, hence its size of PiecesType_F + 1.
  if (!normalChainMatchLockedCount.empty()) {
    for (int32_t colour = PiecesType_A; colour <= PiecesType_F; ++colour)
      colourHeld[static_cast<std::size_t>(colour)] =
          isNormalChainMatchLocked(static_cast<PiecesType>(colour));
  }
  // Cleared before the early return below, so a board without readable cells reports no match
  // instead of the previous result.
  chainGridHasRow = false;
  chainGridHasColumn = false;
  chainGridHasSquare = false;
  // Cells the safe accessors refuse stay empty in the grid; the rest are read by index.
  const MatchDataPool::CellSpan span =
      level->safeCellSpan(chainGridColumn0, chainGridColumn0 + chainGridColumns - 1, chainGridRow0,
                          chainGridRow0 + chainGridRows - 1);
  const MatchItem* stacks = level->cellStacks();
  if (stacks == nullptr || span.empty()) return;
  // Every pointer and bound the walk uses is a local: the colour stores could alias members.
  const std::unique_ptr<MatchTile>* tiles = level->tileSlots();
  const ChessboardStatus* statuses = level->statusAtIndex(0);
  const std::size_t rows = static_cast<std::size_t>(chainGridRows);
  const std::ptrdiff_t spanRows = span.row1 - span.row0 + 1;
  const int32_t column0 = chainGridColumn0;
  // The span may start above the grid's lowest row. With the grid from row -1 and the span from
  // row 0, the first cell read belongs at grid row 1.
  const std::size_t firstGridRow = static_cast<std::size_t>(span.row0 - chainGridRow0);
  Pieces** grid = chainGrid.data();
  uint8_t* colours = chainColours.data();
  // Shifted by the same offset, so the walk can index the row marks with k directly.
  uint8_t* rowMarks = chainRowMarks.data() + firstGridRow;
  uint8_t* columnMarks = chainColumnMarks.data();
  // The columns left of the grid read as empty.
  static constexpr uint8_t kNoColours[MatchDataPool::MaxBoardSize] = {};
  // The colour is used as an index without a check, so it must not exceed PiecesType_F.
  const auto held = [&colourHeld](PiecesType colour) { return colourHeld[static_cast<std::size_t>(colour)]; };
  // Bits: a three in a row, a three in a column, a square (one register for the three).
  constexpr uint32_t kRow = 1;
  constexpr uint32_t kColumn = 2;
  constexpr uint32_t kSquare = 4;
  uint32_t found = 0;
  for (int32_t column = span.column0; column <= span.column1; ++column) {
    const std::size_t gridColumn = static_cast<std::size_t>(column - column0);
    // Only the start of the column is looked up; the following rows are consecutive indices from
    // there.
    const std::ptrdiff_t first = level->spanIndex(column, span.row0);
    const std::size_t at = gridColumn * rows + firstGridRow;
    Pieces** gridAt = grid + at;
    uint8_t* colourAt = colours + at;
    // The same rows one and two columns to the left, filled already.
    const uint8_t* left = gridColumn >= 1 ? colourAt - rows : kNoColours;
    // The substitute column lets the first two columns run through the same comparisons. It holds
    // no colour, so it never equals that of a coloured piece.
    const uint8_t* left2 = gridColumn >= 2 ? colourAt - 2 * rows : kNoColours;
    // The colour of the cell below and how many cells of it run down from there.
    uint8_t below = PiecesType_None;
    int32_t run = 0;
    for (std::ptrdiff_t k = 0; k < spanRows; ++k) {
      const std::ptrdiff_t index = first + k;
      const MatchItem* cell = stacks + index;
      Pieces* pieces = cell->getMidOrderPieces();
      // A piece of a trial exchange is tested in its own cell.
      const bool candidate =
          pieces != nullptr && (pieces->Column == column && pieces->Row == span.row0 + static_cast<int32_t>(k)
                                    ? pieceCouldJoinChain(pieces, ignoreMove, held) &&
                                          cellAllowsNormalMatch(cell, tiles, statuses, index)
                                    : piecesCouldMatchByNormal(pieces, ignoreMove));
      if (!candidate) {
        // A gap ends the run: the next coloured piece differs from PiecesType_None and starts at
        // 1, which is why run itself need not be reset.
        below = PiecesType_None;
        continue;
      }
      const auto colour = static_cast<uint8_t>(pieces->PiecesType);
      gridAt[k] = pieces;
      colourAt[k] = colour;
      // Going up a column of A, A, A, B, the run reads 1, 2, 3, 1, so the third A reports the
      // column.
      run = colour == below ? run + 1 : 1;
      below = colour;
      // Whether this cell ends a three in a column, a three in a row or a square tells the detectors
      // whether to look at all.
      if (run >= 3) {
        found |= kColumn;
        columnMarks[gridColumn] = 1;
      }
      // A three in a row is noticed at its right end, where the two cells to the left already
      // carry their colours.
      if (left[k] == colour) {
        if (left2[k] == colour) {
          found |= kRow;
          rowMarks[k] = 1;
        }
        // A run of at least 2 means that the cell below has the same colour, and also that k is at
        // least 1, so k - 1 stays in range. The left and lower left cells then complete the
        // square.
        if (run >= 2 && left[k - 1] == colour) found |= kSquare;
      }
    }
  }
  chainGridHasRow = (found & kRow) != 0;
  chainGridHasColumn = (found & kColumn) != 0;
  chainGridHasSquare = (found & kSquare) != 0;
}

// Collects the maximal runs of three or more equal colours in one direction, with one chain per
// run. Chains are spawned from the level and belong to whoever empties the list; clearing the list
// here does not despawn what it held.
void MatchControl::detectLineMatches(bool horizontal, std::vector<MatchChain*>& chains) {
  chains.clear();
  // When a caller holds the grid it is taken as current; any other call reads the board first.
  if (!chainGridHeld) fillChainGrid();
  if (!(horizontal ? chainGridHasRow : chainGridHasColumn)) return;
  // Lines are rows scanned left to right, or columns scanned bottom to top.
  const int32_t lineStart = horizontal ? MatchDataPool::MZ_StartRow : MatchDataPool::MZ_StartColumn;
  const int32_t lineEnd = horizontal ? MatchDataPool::MZ_EndRow : MatchDataPool::MZ_EndColumn;
  const int32_t stepStart = horizontal ? MatchDataPool::MZ_StartColumn : MatchDataPool::MZ_StartRow;
  const int32_t stepEnd = horizontal ? MatchDataPool::MZ_EndColumn : MatchDataPool::MZ_EndRow;
  // The walk stays inside the grid, which covers the match zone, so cells are read by stride: a row is
  // one column's length apart per step, a column one cell.
  const std::size_t rows = static_cast<std::size_t>(chainGridRows);
  const std::size_t lineStride = horizontal ? 1 : rows;
  const std::size_t stepStride = horizontal ? rows : 1;
  Pieces* const* grid = chainGrid.data();
  const uint8_t* colours = chainColours.data();
  // A line the fill did not mark holds no three of a colour.
  const uint8_t* lineMarks = horizontal ? chainRowMarks.data() : chainColumnMarks.data();
  for (int32_t lineIndex = lineStart; lineIndex <= lineEnd; ++lineIndex) {
    // The marks were set with the same row or column offset, so a line is ruled out without
    // looking at its cells.
    if (lineMarks[lineIndex - lineStart] == 0) continue;
    const std::size_t line = static_cast<std::size_t>(lineIndex - lineStart) * lineStride;
    // Each run of one colour is a chain when it has three cells or more; no three in a row start inside
    // a shorter run, so the walk passes over it whole.
    int32_t step = stepStart;
    // A start with fewer than two cells after it cannot begin a run of three.
    while (step + 2 <= stepEnd) {
      const std::size_t first = line + static_cast<std::size_t>(step - stepStart) * stepStride;
      const uint8_t colour = colours[first];
      if (colour == PiecesType_None) {
        ++step;
        continue;
      }
      int32_t end = step + 1;
      // end stops one past the last equal cell. The bound is tested before the colour is read, so
      // the walk does not leave the line.
      for (std::size_t at = first + stepStride; end <= stepEnd && colours[at] == colour; at += stepStride)
        ++end;
      if (end - step >= 3) {
        MatchChain* chain = level->spawnMatchChain();
        chain->ChainType = horizontal ? ChainType_Horizontal : ChainType_Vertical;
        chain->ChainPiecesType = grid[first]->PiecesType;
        for (std::size_t at = first, k = 0; k < static_cast<std::size_t>(end - step); ++k, at += stepStride)
          chain->addPieces(grid[at]);
        chains.push_back(chain);
      }
      // Continues behind the whole run, so five in a line give one chain of five and not three
      // overlapping ones of three.
      step = end;
    }
  }
}

// Always reads the board anew, so it can be called right after pieces were moved. It spawns
// nothing and leaves the chain lists alone.
bool MatchControl::isExistCouldMatchs() {
  // The detectors' test without their chain records: three in a row or a column, or a 2x2 square.
  fillChainGrid();
  return chainGridHasRow || chainGridHasColumn || (MatchConfig::Cof_MatchSquare == 2 && chainGridHasSquare);
}

void MatchControl::detectHorizontalMatches() { detectLineMatches(true, horizontalMatchChains); }

void MatchControl::detectVerticalMatches() { detectLineMatches(false, verticalMatchChains); }

// Records a chain for each lower left corner of a square. Squares may overlap: a block of 3 by 2
// gives two that share two pieces. checkEnableMatchChain later sorts out squares that collide with
// lines.
void MatchControl::detectSquareMatches() {
  squareMatchChains.clear();
  if (!chainGridHeld) fillChainGrid();
  if (!chainGridHasSquare) return;
  // The grid covers the match zone; a square's other corners are one column (rows cells) and one cell on.
  const std::size_t rows = static_cast<std::size_t>(chainGridRows);
  Pieces* const* grid = chainGrid.data();
  const uint8_t* colours = chainColours.data();
  // The last row and column are left out, because a square starting there would reach outside the
  // grid.
  for (int32_t row = MatchDataPool::MZ_StartRow; row < MatchDataPool::MZ_EndRow; ++row) {
    for (int32_t column = MatchDataPool::MZ_StartColumn; column < MatchDataPool::MZ_EndColumn; ++column) {
      const std::size_t at = static_cast<std::size_t>(column - chainGridColumn0) * rows +
                             static_cast<std::size_t>(row - chainGridRow0);
      const uint8_t colour = colours[at];
      if (colour == PiecesType_None || colours[at + rows] != colour || colours[at + 1] != colour ||
          colours[at + rows + 1] != colour) {
        continue;
      }
      Pieces* first = grid[at];
      MatchChain* chain = level->spawnMatchChain();
      chain->ChainType = ChainType_Square;
      chain->ChainPiecesType = first->PiecesType;
      chain->addPieces(first);
      chain->addPieces(grid[at + rows]);
      chain->addPieces(grid[at + 1]);
      chain->addPieces(grid[at + rows + 1]);
      squareMatchChains.push_back(chain);
    }
  }
}

// One common piece is enough.
bool MatchControl::checkSamePiecesWithChain(MatchChain* chainA, MatchChain* chainB) const {
  for (Pieces* pieces : chainA->getPiecesList()) {
    if (chainContains(chainB, pieces)) return true;
  }
  return false;
}

// Merges chainB into chainA if they share a piece, and returns whether they did. On true chainB
// has lost its shared pieces and is used up, so the caller has to take it out of its list and
// despawn it. The two must be different chains.
bool MatchControl::combineChain(MatchChain* chainA, MatchChain* chainB) {
  // Both lengths are taken before the shared pieces are removed, since the shape is decided by the
  // original lines.
  const int32_t countA = pieceCount(chainA);
  const int32_t countB = pieceCount(chainB);
  bool shared = false;
  std::vector<Pieces*>& piecesB = chainB->getPiecesList();
  for (Pieces* pieces : chainA->getPiecesList()) {
    if (!chainContains(chainB, pieces)) continue;
    shared = true;
    // The crossing pieces are remembered, because findCombieTargetPieces prefers a single crossing
    // as the site of the new special.
    chainA->addSamePiecesCombineOther(pieces);
    piecesB.erase(std::remove(piecesB.begin(), piecesB.end(), pieces), piecesB.end());
  }
  if (!shared) return false;
  if (chainB->ChainType == ChainType_Square) {
    // A line of three takes in the square: with two shared pieces, 3 + 4 - 2 = 5 pieces become a
    // square chain. A longer or already merged chain stays as it is, but true is still returned,
    // so the square disappears in its favour.
    if (isLineChain(chainA) && countA <= 3) {
      chainA->ChainType = ChainType_Square;
      for (Pieces* pieces : piecesB) chainA->addPieces(pieces);
    }
    return true;
  }
  // A real line of five or more outranks the crossing. A row of 5 with a column of 3 becomes a T
  // line, while 3 with 3 becomes a T. A T is excluded from the count, since it has five pieces
  // without containing a line of five.
  const bool line =
      (countA >= 5 && chainA->ChainType != ChainType_T) || (chainB->ChainType != ChainType_T && countB >= 5);
  chainA->ChainType = line ? ChainType_TLine : ChainType_T;
  for (Pieces* pieces : piecesB) chainA->addPieces(pieces);
  return true;
}

// Removes and despawns the chains that share a piece with the given one, which is itself spared if
// it is in the list. The index advances only when nothing was erased, so the chain that moves up
// is tested too.
void MatchControl::dropChainsSharingWith(std::vector<MatchChain*>& chains, MatchChain* with) {
  for (std::size_t i = 0; i < chains.size();) {
    if (chains[i] != with && checkSamePiecesWithChain(chains[i], with)) {
      level->despawnMatchChain(chains[i]);
      chains.erase(chains.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

// Finds the current chains, merges crossing ones, gives colliding squares to the stronger shape
// and leaves out those that must wait. It returns a member list which the next call overwrites, so
// the caller should finish with the chains and despawn them first.
std::vector<MatchChain*>& MatchControl::checkEnableMatchChain() {
  const bool squares = MatchConfig::Cof_MatchSquare == 2;
  // One look at every cell serves the three detectors.
  fillChainGrid();
  chainGridHeld = true;
  detectHorizontalMatches();
  detectVerticalMatches();
  if (squares) detectSquareMatches();
  // Released at once, so that a detector called on its own later does not work with an old grid.
  chainGridHeld = false;

  // A row absorbs the columns that cross it and then carries their pieces as well.
  for (MatchChain* rowChain : horizontalMatchChains) {
    for (std::size_t j = 0; j < verticalMatchChains.size(); ++j) {
      MatchChain* columnChain = verticalMatchChains[j];
      if (!combineChain(rowChain, columnChain)) continue;
      verticalMatchChains.erase(verticalMatchChains.begin() + static_cast<std::ptrdiff_t>(j));
      level->despawnMatchChain(columnChain);
      // The next column has moved into place j. For j = 0 the unsigned value wraps around, and the
      // loop's increment brings it back to 0.
      --j;
    }
  }
  // Row chains joined through a merged column: i is not corrected when an earlier chain goes.
  for (std::size_t i = 0; i < horizontalMatchChains.size(); ++i) {
    // Two rows linked by one column, as in an H on its side, meet here: the first has taken the
    // column over and now shares its crossing piece with the second.
    for (std::size_t j = 0; j < horizontalMatchChains.size(); ++j) {
      MatchChain* chainA = horizontalMatchChains[i];
      MatchChain* chainB = horizontalMatchChains[j];
      if (chainA == chainB || !combineChain(chainA, chainB)) continue;
      horizontalMatchChains.erase(horizontalMatchChains.begin() + static_cast<std::ptrdiff_t>(j));
      level->despawnMatchChain(chainB);
      if (i >= horizontalMatchChains.size()) break;
      --j;
    }
  }
  // Columns that crossed no row remain chains in their own right.
  horizontalMatchChains.insert(horizontalMatchChains.end(), verticalMatchChains.begin(),
                               verticalMatchChains.end());
  verticalMatchChains.clear();
  threeMatchChainList.clear();
  createEffectMatchChainList.clear();
  // Fewer than four pieces make no special. Merged chains always land in the second list, because
  // two crossing lines of three already have five pieces.
  for (MatchChain* chain : horizontalMatchChains) {
    (pieceCount(chain) < 4 ? threeMatchChainList : createEffectMatchChainList).push_back(chain);
  }
  horizontalMatchChains.clear();

  // Longer lines and T shapes go first: a square touching one of them is dropped before it can
  // form a fish.
  if (squares) {
    for (MatchChain* effectChain : createEffectMatchChainList)
      dropChainsSharingWith(squareMatchChains, effectChain);
    while (!squareMatchChains.empty()) {
      MatchChain* square = squareMatchChains.front();
      MatchChain* merged = nullptr;
      // A square is offered to the lines of three in turn, and the first one sharing a piece takes
      // it in. That line then leaves the list, as it now makes a special.
      for (std::size_t t = 0; t < threeMatchChainList.size(); ++t) {
        if (!combineChain(threeMatchChainList[t], square)) continue;
        merged = threeMatchChainList[t];
        threeMatchChainList.erase(threeMatchChainList.begin() + static_cast<std::ptrdiff_t>(t));
        break;
      }
      squareMatchChains.erase(squareMatchChains.begin());
      // No line touches the square, so it stands as a chain of its own.
      if (merged == nullptr) {
        createEffectMatchChainList.push_back(square);
        continue;
      }
      createEffectMatchChainList.push_back(merged);
      level->despawnMatchChain(square);
      // The merged chain claims its pieces, so remaining squares and lines of three that share one
      // are dropped. Otherwise one piece would be resolved in two chains.
      dropChainsSharingWith(squareMatchChains, merged);
      dropChainsSharingWith(threeMatchChainList, merged);
    }
  }

  enableMatchChainList.clear();
  // A waiting chain gives up only its record. Its pieces stay on the board, and a later detection
  // can find them again.
  for (std::vector<MatchChain*>* classList : {&threeMatchChainList, &createEffectMatchChainList}) {
    for (MatchChain* chain : *classList) {
      if (checkMatchChainNeedWait(chain)) {
        level->despawnMatchChain(chain);
      } else {
        enableMatchChainList.push_back(chain);
      }
    }
    classList->clear();
  }
  // Chains with the same position keep their order from the lists, which puts those of three
  // pieces before those that make a special.
  if (enableMatchChainList.size() > 1) {
    // Top row first, then left to right.
    stableSortInPlace(enableMatchChainList.begin(), enableMatchChainList.end(),
                      [](MatchChain* a, MatchChain* b) {
                        const CoordinateInt pa = a->getShowScorePos();
                        const CoordinateInt pb = b->getShowScorePos();
                        if (pa.row != pb.row) return pa.row > pb.row;
                        return pa.column < pb.column;
                      });
  }
  return enableMatchChainList;
}

// One piece that is not ready is enough to hold back the whole chain.
bool MatchControl::checkMatchChainNeedWait(MatchChain* chain) const {
  const bool makesColour = getChainProduceEffectType(chain) == PiecesEffect_Color;
  for (Pieces* pieces : chain->getPiecesList()) {
    if (MatchConfig::Cof_NormalMatchWaitDrop && pieces->DropState() == DropState_Dropping) return true;
    // A chain that makes a colour special does not wait for this timer. The small threshold treats
    // a remainder of up to 0.001 as run out.
    if (!makesColour && pieces->ChainMatchWaitTime > 0.001f) return true;
    MatchItem* cell = level->getMatchItemSafe(pieces->Column, pieces->Row);
    // A cell may have become closed to normal matches by something lying in it, so it is asked
    // again for each piece.
    if (cell != nullptr && cell->isHaveForbidPiecesNormalMatch(false)) return true;
  }
  return false;
}

// Shape decides first, and length matters only for plain lines. A row of four makes a vertical
// special and a column of four a horizontal one; five or more make a colour special. An unmerged
// line of three makes none.
PiecesEffectType MatchControl::getChainProduceEffectType(MatchChain* chain) const {
  const int32_t count = static_cast<int32_t>(chain->getPiecesList().size());
  switch (chain->ChainType) {
    case ChainType_Square:
      return PiecesEffect_Fish;
    case ChainType_Horizontal:
      return count >= 5 ? PiecesEffect_Color : (count == 4 ? PiecesEffect_Vertical : PiecesEffect_None);
    case ChainType_Vertical:
      return count >= 5 ? PiecesEffect_Color : (count == 4 ? PiecesEffect_Horizontal : PiecesEffect_None);
    case ChainType_T:
      return PiecesEffect_Bomb;
    case ChainType_TLine:
      return PiecesEffect_Color;
    default:
      return PiecesEffect_None;
  }
}

// Chooses the piece that turns into the special, in falling priority: one marked CombineFirst, one
// just moved, the crossing or far left bottom piece, then a random one. couldBeCombine is required
// throughout, and null means that the chain makes no special.
Pieces* MatchControl::findCombieTargetPieces(MatchChain* chain) {
  const std::vector<Pieces*>& pieces = chain->getPiecesList();
  for (Pieces* candidate : pieces) {
    if (candidate->CombineFirst && candidate->couldBeCombine()) return candidate;
  }
  for (Pieces* candidate : pieces) {
    if (candidate->MovedOverJust && candidate->couldBeCombine()) return candidate;
  }
  Pieces* preferred = chain->getFarLeftBottomPieces();
  if (chain->ChainType == ChainType_T || chain->ChainType == ChainType_TLine) {
    // Only a single shared piece is a clear crossing. With two or more, as when a column links two
    // rows, the far left bottom piece is kept.
    if (chain->getSamePiecesCombineOther().size() == 1)
      preferred = chain->getSamePiecesCombineOther().front();
  }
  if (preferred != nullptr && preferred->couldBeCombine()) return preferred;
  const int32_t count = static_cast<int32_t>(pieces.size());
  if (count == 0) return nullptr;
  // A random start followed by one lap visits each piece once: with 5 pieces and start 3 the order
  // is 3, 4, 0, 1, 2. The empty chain has been turned away before, so the modulo has a divisor.
  const int32_t start = MatchDataPool::RandomInt(0, count - 1);
  for (int32_t i = 0; i < count; ++i) {
    Pieces* candidate = pieces[static_cast<std::size_t>((start + i) % count)];
    if (candidate->couldBeCombine()) return candidate;
  }
  return nullptr;
}

void MatchControl::increaseCombineStatistic(PiecesEffectType effectType, int32_t number) {
  StatisticTypeEnum statistic = Statistic_None;
  switch (effectType) {
    case PiecesEffect_Fish:
      statistic = Statistic_CombieFish;
      break;
    // Both line directions count towards the same statistic.
    case PiecesEffect_Vertical:
    case PiecesEffect_Horizontal:
      statistic = Statistic_CombieLine;
      break;
    case PiecesEffect_Bomb:
      statistic = Statistic_CombieWrap;
      break;
    case PiecesEffect_Color:
      statistic = Statistic_CombieColor;
      break;
    default:
      break;
  }
  GameDirector* owner = director();
  // Without a director or a mission control nothing is counted.
  if (owner != nullptr && owner->getMissionControl() != nullptr) {
    owner->getMissionControl()->increaseFixedTypeStatistic(statistic, number);
  }
}

// Hits the pieces of the chain one by one. Items that took a hit are appended to matchItems for
// the score; createRoundMatchList receives the cells whose own piece was reached.
void MatchControl::hitChainPieces(MatchChain* chain, std::vector<ItemBase*>& matchItems) {
  createRoundMatchList.clear();
  Pieces* site = chain->CombineEffectPieces;
  // Without a combining time the site would be matched by its own chain; it is held the same way.
  const bool holdSite = site != nullptr && !site->BeInCombining;
  if (holdSite) site->BeInCombining = true;
  for (Pieces* pieces : chain->getPiecesList()) {
    ItemBase* took = tryMakePiecesMatch(pieces, MatchInfoDef(MatchType_Normal));
    // An item of the high layer took the hit in place of the piece, so the piece is marked as
    // resisted and its cell is left out of the round elimination. A null result still counts the
    // cell.
    if (took != nullptr && took->OrderType() == OrderType_High) {
      pieces->ChainMatchBeResist = true;
    } else {
      createRoundMatchList.emplace_back(pieces->Column, pieces->Row, pieces->PiecesType);
    }
    if (took != nullptr) matchItems.push_back(took);
  }
  if (holdSite) site->BeInCombining = false;
}

// Resolves the chains in order: choose the special, hit the pieces, report to missions and marks,
// create the special, score, then treat the surroundings. The chains stay in the list, and the
// caller cleans them up.
void MatchControl::processMatchChains(std::vector<MatchChain*>& chains) {
  if (chains.empty()) return;
  if (MatchBonus > 0) IsFirstNormalMatch = false;
  GameDirector* owner = director();
  // By index: receivers of the hits' messages run engine queries that may reuse the detection lists.
  for (std::size_t index = 0; index < chains.size(); ++index) {
    MatchChain* chain = chains[index];
    if (level->ExistJamNum >= 1) {
      // The cells are copied before the hits, while the pieces still name them.
      std::vector<CoordinateInt>* cells = level->spawnPosList();
      for (Pieces* pieces : chain->getPiecesList()) cells->push_back(pieces->getCell());
      handleNormalMatchCreateJam(*cells);
      level->despawnPosList(cells);
    }
    PiecesEffectType effect = getChainProduceEffectType(chain);
    // If no piece can take the special, the chain is resolved as a plain one.
    Pieces* site = effect == PiecesEffect_None ? nullptr : findCombieTargetPieces(chain);
    if (site == nullptr) {
      effect = PiecesEffect_None;
    } else {
      // The site enters combining before the hits, so that it survives its own chain and can be
      // changed afterwards.
      site->piecesIntoCombining();
      chain->CombineEffectPieces = site;
      chain->CreateEffectType = effect;
    }
    // Raised once per chain and not per round: with MatchBonus at 0, three chains score with 1, 2
    // and 3.
    ++MatchBonus;
    chain->MatchBouns = MatchBonus;

    std::vector<ItemBase*>* matchItems = level->spawnItemList();
    hitChainPieces(chain, *matchItems);
    if (owner != nullptr) {
      if (MissionControl* mission = owner->getMissionControl())
        mission->completeNormalPiecesCollectMissionWithChain(chain);
      owner->completeMatchCollectPiecesWithChain(chain);
      if (CustomMarkControl* mark = owner->getCustomMarkControl()) mark->tryCollectMarkWithChainMatch(chain);
    }
    if (site != nullptr) {
      // The effect is set only after the hits and the mission reports, which therefore still meet
      // the site as an ordinary piece.
      site->changePiecesEffect(effect);
      increaseCombineStatistic(effect, 1);
      // In the final matching the new special is queued to fire by itself. The lock lasts 0.1
      // longer than the combining, so it cannot fire before it has formed.
      if (IntoFinalMatching) {
        piecesIntoAutoMatch(site);
        site->AutoMatchLockTime = site->CombineRemainTime + 0.1f;
      }
    }
    if (owner != nullptr && owner->getScoreControl() != nullptr) {
      owner->getScoreControl()->normalMatchGetScore(MatchBonus, chain, matchItems);
    }
    level->despawnItemList(matchItems);
    // Uses the cells gathered by hitChainPieces; the list is shared by the chains and must be
    // handled before the next one clears it.
    eliminateChainRoundControl->handleChainRoundEliminate(createRoundMatchList);
    createRoundMatchList.clear();
  }
}

// One full round of normal matching: detect, resolve, announce, clean up. With no chain ready it
// posts nothing.
void MatchControl::handleNormalMatches() {
  std::vector<MatchChain*>& chains = checkEnableMatchChain();
  if (chains.empty()) return;
  processMatchChains(chains);
  // The message receives the list itself, so it is posted while the chains are still filled and
  // not yet despawned.
  MsgFactory::NewMsgNormalMatchChain(&chains)->Post();
  for (std::size_t index = 0; index < chains.size(); ++index) {
    // The status of the pieces is reset through the chain, so this must happen before the chain is
    // given back.
    chains[index]->clearPiecesStatus();
    level->despawnMatchChain(chains[index]);
  }
  // The list is a member that outlives this call, so the despawned pointers are removed from it.
  chains.clear();
}

}  // namespace MatchThree
