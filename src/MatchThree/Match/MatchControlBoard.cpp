// Board-wide services of the match control: the starting board, the move search and the shuffle.
#include <algorithm>
#include <random>

#include "Common/Utils/LogUtil.h"
#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Elements/CustomMarkControl.h"
#include "MatchThree/Match/FishControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Match/MatchControlScan.h"
#include "MatchThree/Model/Items/ItemPiecesCreate.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchDefine.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

namespace {

// Colour draws one cell may take before the whole attempt starts over.
constexpr int32_t kColorDrawsPerCell = 99;
// Arrangements a shuffle tries before it gives up.
constexpr int32_t kShuffleAttempts = 10000;

// The engine is built on the first call and seeded once from std::random_device, so picks differ
// between runs until setRandomSwapSeed fixes the sequence. randomSwapOnce draws from it, while
// board creation draws through level->RandomInt.
std::mt19937& randomSwapEngine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

// The custom-mark control of the running director, if any.
CustomMarkControl* customMarkControl() {
  // The instance is asked for only after hasInstance() has confirmed one, and only once the config
  // has been set. Callers must test the result for null and then skip mark collection.
  if (!GameDirector::hasInstance() || !MatchConfig::HadSetConfig) return nullptr;
  return GameDirector::getInstance()->getCustomMarkControl();
}

// Lines, bombs, fish and colour specials: the kinds that fire when swapped.
bool isFiringSpecial(const ItemBase* item) {
  // The downcast to Pieces relies on IsPieces being tested first; null and items that are not
  // pieces answer false.
  return item != nullptr && item->IsPieces && static_cast<const Pieces*>(item)->couldSwapMatchDirectly();
}

bool isColorSpecial(const ItemBase* item) {
  return item != nullptr && item->IsPieces &&
         static_cast<const Pieces*>(item)->EffectType == PiecesEffect_Color;
}

bool hasNormalColor(const ItemBase* item) {
  return item != nullptr && item->IsPieces && static_cast<const Pieces*>(item)->isBaseColorTypePieces();
}

// Takes one special off the front of the list; an entry whose count reaches 0 leaves it.
PiecesEffectType takeFirstEffect(std::vector<std::pair<PiecesEffectType, int32_t>>& addEffectList) {
  // The list must not be empty, since front() is read unchecked. A list of (Bomb, 2), (Fish, 1)
  // yields Bomb, Bomb, Fish over three calls and is then empty. The effect is copied out before
  // the erase can destroy its entry.
  const PiecesEffectType effect = addEffectList.front().first;
  if (--addEffectList.front().second <= 0) addEffectList.erase(addEffectList.begin());
  return effect;
}

}  // namespace

// With the same seed and the same order of possibleSwaps, randomSwapOnce repeats its picks.
void MatchControl::setRandomSwapSeed(uint32_t seed) { randomSwapEngine().seed(seed); }

// ---- starting board ----

void MatchControl::initPieces() {
  // Entries of an earlier search may name items of an earlier level.
  for (MatchSwap* swap : possibleSwaps) level->despawnMatchSwap(swap);
  // The swaps have just been handed back to the level, so the list must not keep pointers to them.
  possibleSwaps.clear();

  // Collects the pieces made by the current attempt, so that a rejected board can be taken apart
  // before the next one is filled.
  std::vector<Pieces*>* created = level->spawnPiecesList();
  // Each round builds a whole board and then judges it. The loop has no end condition of its own:
  // it leaves through acceptance or through the last attempt, which is kept whatever its state.
  for (int32_t attempt = 1;; ++attempt) {
    const bool lastAttempt = attempt >= MaxInitPiecesAttempts;
    // On the first round the list is empty. Later it removes the rejected pieces from the board
    // and from the type record; collect elements placed by the fill are not in this list and are
    // not deleted here.
    for (Pieces* pieces : *created) level->deleteElement(pieces, DelFromChessBoard | DelFromTypeRecord);
    created->clear();
    // The chain test of the fill stops at the match zone's bounds, so the zone is widened before
    // filling; otherwise a chain reaching past the zone would go unnoticed.
    level->expandMatchZoneToWholeChessbard();
    // The last attempt fills every cell even where a chain could not be avoided.
    if (!fillInitialChessBoard(*created, lastAttempt) && !lastAttempt) continue;

    // Specials recorded for fixed cells are applied after the fill, because they change pieces
    // that have to exist already. A record whose cell holds no piece is passed over.
    for (const RecordPiecesEffect& record : level->recordAddEffectList) {
      Pieces* pieces = level->getMatchItemSafe(record.column, record.row) == nullptr
                           ? nullptr
                           : level->getPieces(record.column, record.row);
      if (pieces == nullptr) continue;
      pieces->changePiecesEffect(record.effectType);
      pieces->setItemLevel(record.level);
    }
    // takeFirstEffect uses up the list it is given, so the draw works on a copy. A later attempt
    // still finds the full list to place again.
    if (!level->randomAddEffectList.empty()) {
      level->randomAddEffectCopyList = level->randomAddEffectList;
      randomAddPiecesEffect(level->randomAddEffectCopyList, nullptr);
      level->randomAddEffectCopyList.clear();
    }
    // This comes before the acceptance tests, since those read the match zone as it stands when
    // they run.
    level->changeFocusPoint(0);

    bool accepted = false;
    // A ready chain rejects the board outright. A board without one is enough unless
    // Cof_MustSolutionGameStart is 2, where the moves are searched too and at least one must
    // exist.
    if (!isExistCouldMatchs()) {
      if (MatchConfig::Cof_MustSolutionGameStart != 2) {
        accepted = true;
      } else {
        detectPossibleSwaps();
        accepted = isExistCouldSwaps();
      }
    }
    if (accepted) break;
    // Reached only when the final board was not accepted either. It is logged and used, so the
    // level starts even if it has a ready chain or, where a move is demanded, none.
    if (lastAttempt) {
      LogUtil::Warning("board generation: no board without a ready chain" +
                       std::string(MatchConfig::Cof_MustSolutionGameStart == 2 ? " and with a move" : "") +
                       " after " + std::to_string(MaxInitPiecesAttempts) + " attempts; the last one is kept");
      break;
    }
  }
  // Only the list goes back to the level; the pieces it names stay on the board.
  level->despawnPiecesList(created);
  level->recordEmptyList.clear();
  // The random specials are dropped only now, because each attempt copies them afresh.
  level->randomAddEffectList.clear();
  // Runs after the loop, so the fish control sees the board that was kept and not one of the
  // rejected attempts.
  fishControl->readyAfterInitChessBoard();
}

// Strict form of the fill: false means that some cell found no chain-free colour. The pieces
// created up to then are still on the board and in piecesList, and it is up to the caller to
// remove them.
bool MatchControl::randomInitialChessBoard(std::vector<Pieces*>& piecesList) {
  return fillInitialChessBoard(piecesList, false);
}

// First tops up the collect elements, then gives the remaining fillable cells a piece with a
// random colour. Returns true only if no cell was left in a chain. With keepChains false it stops
// at the first cell that fails; with keepChains true it fills on and reports false at the end.
bool MatchControl::fillInitialChessBoard(std::vector<Pieces*>& piecesList, bool keepChains) {
  // The smaller of the configured size and the grid's own size bounds both passes, so neither
  // walks off the grid.
  const int32_t columns = std::min(MatchDataPool::TotalNumColumns, level->gridColumns());
  const int32_t rows = std::min(MatchDataPool::TotalNumRows, level->gridRows());

  // Collect elements are placed here only when the mission is below its minimum on the board and
  // neither of the two creator elements is in the record.
  if (level->IsCollectMission && level->getCollectMissionCurrentNum() < level->CollectMinNum &&
      !level->checkElementExistInRecord(Ele_CollectionCreator) &&
      !level->checkElementExistInRecord(Ele_PenguinHouse)) {
    std::vector<CoordinateInt>* spawnerCells = level->spawnPosList();
    for (int32_t row = 0; row < rows; ++row) {
      for (int32_t column = 0; column < columns; ++column) {
        // A cell already holding a middle item cannot take a collect element, so it is not
        // gathered even if it has a matching spawner.
        if (level->getMatchItemSafe(column, row) == nullptr || level->isHaveMiddleOrderItem(column, row))
          continue;
        const auto* spawner = level->getItemWithType<ItemPiecesCreate>(column, row, Ele_ItemExit);
        if (spawner != nullptr && spawner->checkDropAvailable(DropElementType_Collect)) {
          spawnerCells->push_back(CoordinateInt(column, row));
        }
      }
    }
    const auto gathered = static_cast<int32_t>(spawnerCells->size());
    int32_t onBoard = level->getCollectMissionCurrentNum();
    int32_t placed = 0;
    // Cells are drawn with replacement, and one that is already filled is skipped without being
    // counted. The bound on placed stops the loop when the cells run out: with 3 gathered cells
    // and 5 elements wanted, it ends after 3. With no gathered cell it never draws, which keeps
    // RandomInt from getting an upper bound of -1.
    while (onBoard < level->CollectMinNum && placed < gathered) {
      const CoordinateInt cell = (*spawnerCells)[level->RandomInt(0, gathered - 1)];
      if (level->isHaveMiddleOrderItem(cell.column, cell.row)) continue;
      const MissionTypeEnum kind = level->randomGetMissionCollectType();
      // No collect type is on offer, so further draws are given up and the cells are left to the
      // colour fill below.
      if (kind == Mission_None) break;
      level->createElementAddToCBAndRecord(
          cell.column, cell.row, kind == Mission_CollectA ? Ele_CollectA : Ele_CollectB, 1, 0, 0, 0, 0);
      ++onBoard;
      ++placed;
    }
    level->despawnPosList(spawnerCells);
  }

  bool complete = true;
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t column = 0; column < columns; ++column) {
      // Cells without a tile, cells already occupied and cells meant to stay empty get no piece.
      if (!level->isExistTile(column, row) || level->isHaveMiddleOrderItem(column, row) ||
          level->isEmptyPiecesAtColumnRow(column, row)) {
        continue;
      }
      // The piece goes onto the board before it has a colour, because hasChainAtColumnRow reads it
      // from its cell.
      Pieces* pieces =
          level->createPiecesAddToCBAndRecord(column, row, PiecesType_None, PiecesEffect_None, 1);
      // Recorded before the colour test, so that the caller can also delete the piece on which a
      // strict fill fails.
      piecesList.push_back(pieces);
      bool chainFree = false;
      // Rows are filled bottom up and columns left to right, so a new piece mainly meets
      // neighbours to its left and below. With two A on the left and two B below, a draw of A or B
      // is rejected and another colour passes.
      for (int32_t draw = 0; draw < kColorDrawsPerCell && !chainFree; ++draw) {
        pieces->PiecesType = level->randomGetPiecesType(true);
        chainFree = !hasChainAtColumnRow(column, row);
      }
      // The draws are used up. The strict fill gives the board up here, while the lenient one
      // keeps the last colour drawn and remembers the chain in its result.
      if (!chainFree) {
        if (!keepChains) return false;
        complete = false;
      }
    }
  }
  return complete;
}

// Turns random plain pieces of the match zone into the listed specials. The list is used up in
// place: whatever remains in it afterwards found no free candidate. Cells in
// disableRandomEffectPiecesList are left out; null means that no cell is barred.
void MatchControl::randomAddPiecesEffect(std::vector<std::pair<PiecesEffectType, int32_t>>& addEffectList,
                                         const std::vector<CoordinateInt>* disableRandomEffectPiecesList) {
  std::vector<CoordinateInt>* candidates = level->spawnPosList();
  for (int32_t column = MatchDataPool::MZ_StartColumn; column <= MatchDataPool::MZ_EndColumn; ++column) {
    for (int32_t row = MatchDataPool::MZ_StartRow; row <= MatchDataPool::MZ_EndRow; ++row) {
      // This test also guarantees that getPieces in the drawing loop returns a piece for a
      // gathered cell, so the pointer is used there without a null test.
      if (!isCouldAddPiecesEffect(column, row)) continue;
      if (disableRandomEffectPiecesList != nullptr &&
          MatchDataPool::isContainCoordinate(*disableRandomEffectPiecesList, column, row)) {
        continue;
      }
      candidates->push_back(CoordinateInt(column, row));
    }
  }
  CustomMarkControl* marks = customMarkControl();
  while (!candidates->empty() && !addEffectList.empty()) {
    const int32_t index = level->RandomInt(0, static_cast<int32_t>(candidates->size()) - 1);
    const CoordinateInt cell = (*candidates)[index];
    Pieces* pieces = level->getPieces(cell.column, cell.row);
    pieces->changePiecesEffect(takeFirstEffect(addEffectList));
    if (marks != nullptr) marks->tryCollectMarkWithFixedPieces(pieces, CustomMarkCollect_PutIntoBooster);
    // Removing the cell keeps a later draw from replacing the special just placed.
    candidates->erase(candidates->begin() + index);
  }
  level->despawnPosList(candidates);
  // Specials open moves that plain colours do not have, so the swaps found earlier no longer fit
  // the board.
  detectPossibleSwaps();
}

// Hands out the specials in the order of fixedPosList. Unlike the random variant it does not ask
// isCouldAddPiecesEffect, so a piece that is already special is changed as well.
void MatchControl::fixedPosAddPiecesEffect(std::vector<std::pair<PiecesEffectType, int32_t>>& addEffectList,
                                           const std::vector<CoordinateInt>& fixedPosList) {
  CustomMarkControl* marks = customMarkControl();
  for (const CoordinateInt& cell : fixedPosList) {
    if (addEffectList.empty()) break;
    Pieces* pieces = level->getMatchItemSafe(cell.column, cell.row) == nullptr
                         ? nullptr
                         : level->getPieces(cell.column, cell.row);
    // A cell without a piece does not use up a special; the next cell in the list gets it instead.
    if (pieces == nullptr) continue;
    pieces->changePiecesEffect(takeFirstEffect(addEffectList));
    if (marks != nullptr) marks->tryCollectMarkWithFixedPieces(pieces, CustomMarkCollect_PutIntoBooster);
  }
  detectPossibleSwaps();
}

// Accepts only a piece of a base colour without an effect, with nothing in the high or top layer
// above it, in a cell valid for matching. The cell is looked up before getPieces is asked for its
// piece.
bool MatchControl::isCouldAddPiecesEffect(int32_t column, int32_t row) const {
  if (level->getMatchItemSafe(column, row) == nullptr) return false;
  const Pieces* pieces = level->getPieces(column, row);
  if (pieces == nullptr || !pieces->isBaseColorTypePieces() || !pieces->isEffectNone()) return false;
  if (level->isHaveHighOrderItem(column, row) || level->isHaveTopOrderItem(column, row)) return false;
  return level->isMatchValidAtColumnRow(column, row);
}

// ---- local chain tests ----

Pieces* MatchControl::matchablePiecesAt(int32_t column, int32_t row, PiecesType piecesType) const {
  // Returns the piece lying in this cell if it can take part in a normal match, else null.
  // PiecesType_None as the wanted colour accepts any colour. safeGridIndex answers a negative
  // index for a coordinate it refuses, which must be caught before the index is used.
  const std::ptrdiff_t index = level->safeGridIndex(column, row);
  const MatchItem* cell = index < 0 ? nullptr : level->matchItemAtIndex(index);
  Pieces* pieces = cell == nullptr ? nullptr : cell->getMidOrderPieces();
  // The colour is the cheap test; most neighbours fail it.
  if (pieces == nullptr || (piecesType != PiecesType_None && pieces->PiecesType != piecesType))
    return nullptr;
  // A piece of a trial exchange is tested in its own cell.
  const bool matchable = pieces->Column == column && pieces->Row == row
                             ? couldMatchByNormalInOwnCell(
                                   *level, pieces, cell, index, false,
                                   [this](PiecesType colour) { return isNormalChainMatchLocked(colour); })
                             : piecesCouldMatchByNormal(pieces, false);
  return matchable ? pieces : nullptr;
}

// Counts the run of equal colour through this cell, first along the row and then along the column.
// The cell itself counts as one, so two equal neighbours on the left, or one on either side, make
// a chain. A cell without a matchable piece has none.
bool MatchControl::hasChainAtColumnRow(int32_t column, int32_t row) const {
  const Pieces* pieces = matchablePiecesAt(column, row, PiecesType_None);
  if (pieces == nullptr) return false;
  const PiecesType colour = pieces->PiecesType;
  auto sameColor = [&](int32_t c, int32_t r) { return matchablePiecesAt(c, r, colour) != nullptr; };
  int32_t count = 1;
  for (int32_t c = column - 1; c >= MatchDataPool::MZ_StartColumn && sameColor(c, row); --c) ++count;
  for (int32_t c = column + 1; c <= MatchDataPool::MZ_EndColumn && sameColor(c, row); ++c) ++count;
  if (count >= 3) return true;
  // The count starts over, because an L of two across and two up is not a line of three.
  count = 1;
  for (int32_t r = row - 1; r >= MatchDataPool::MZ_StartRow && sameColor(column, r); --r) ++count;
  for (int32_t r = row + 1; r <= MatchDataPool::MZ_EndRow && sameColor(column, r); ++r) ++count;
  return count >= 3;
}

// The type says which corner of the 2x2 square this cell is. As the left top corner at (4, 5), it
// needs (5, 5), (4, 4) and (5, 4) in the same colour. Rows grow upwards, so a top corner steps
// down by -1.
bool MatchControl::hasSquareAtColumnRow(int32_t column, int32_t row, SquareCornerTypeEnum type) const {
  int32_t stepColumn = 0;
  int32_t stepRow = 0;
  switch (type) {
    case SquareCorner_LeftTop:
      stepColumn = 1;
      stepRow = -1;
      break;
    case SquareCorner_RightTop:
      stepColumn = -1;
      stepRow = -1;
      break;
    case SquareCorner_RightBottom:
      stepColumn = -1;
      stepRow = 1;
      break;
    case SquareCorner_LeftBottom:
      stepColumn = 1;
      stepRow = 1;
      break;
    default:
      return false;
  }
  const int32_t otherColumn = column + stepColumn;
  const int32_t otherRow = row + stepRow;
  // Only the diagonal corner needs the bounds test: the other two corners share its column or its
  // row.
  if (otherColumn < MatchDataPool::MZ_StartColumn || otherColumn > MatchDataPool::MZ_EndColumn ||
      otherRow < MatchDataPool::MZ_StartRow || otherRow > MatchDataPool::MZ_EndRow) {
    return false;
  }
  const Pieces* pieces = matchablePiecesAt(column, row, PiecesType_None);
  if (pieces == nullptr) return false;
  const PiecesType colour = pieces->PiecesType;
  return isCouldIntoChain(otherColumn, row, colour) && isCouldIntoChain(column, otherRow, colour) &&
         isCouldIntoChain(otherColumn, otherRow, colour);
}

// Tests a neighbour for a square: it must lie in the match zone, be valid for matching and hold a
// matchable piece of the given colour.
bool MatchControl::isCouldIntoChain(int32_t column, int32_t row, PiecesType piecesType) const {
  if (!level->isMatchZoneColumnRow(column, row, true) || !level->isMatchValidAtColumnRow(column, row))
    return false;
  // PiecesType_None has to be refused here, since matchablePiecesAt would take it to mean any
  // colour.
  return piecesType != PiecesType_None && matchablePiecesAt(column, row, piecesType) != nullptr;
}

// ---- move search ----

void MatchControl::fillSwapGrid() {
  // Takes a snapshot of the match zone, so that a trial exchange costs two swapped bytes instead
  // of fresh item lookups. Cells lie column by column: with 9 rows and the zone starting at (0,
  // 0), cell (2, 3) is at 2 * 9 + 3 = 21. The snapshot goes stale as soon as the board changes.
  const int32_t c0 = MatchDataPool::MZ_StartColumn, c1 = MatchDataPool::MZ_EndColumn;
  const int32_t r0 = MatchDataPool::MZ_StartRow, r1 = MatchDataPool::MZ_EndRow;
  // The max with 0 turns an inverted zone into an empty grid instead of a huge unsigned size.
  const std::size_t cells =
      static_cast<std::size_t>(std::max(0, c1 - c0 + 1)) * static_cast<std::size_t>(std::max(0, r1 - r0 + 1));
  // PiecesType_None stands for a cell without a matchable piece, and assign also wipes the values
  // of an earlier search.
  swapColours.assign(cells, static_cast<uint8_t>(PiecesType_None));
  swapCellValid.assign(cells, 0);
  std::size_t at = 0;
  for (int32_t column = c0; column <= c1; ++column) {
    for (int32_t row = r0; row <= r1; ++row, ++at) {
      const Pieces* pieces = matchablePiecesAt(column, row, PiecesType_None);
      if (pieces != nullptr) swapColours[at] = static_cast<uint8_t>(pieces->PiecesType);
      // Validity belongs to the cell and is kept apart from the colour, so it stays put when the
      // colours are exchanged.
      swapCellValid[at] = level->isMatchValidAtColumnRow(column, row) ? 1 : 0;
    }
  }
}

// Same question as hasChainAtColumnRow, answered from the snapshot. The cell must lie inside the
// zone, as the index is not checked.
bool MatchControl::swapGridHasChainAt(int32_t column, int32_t row) const {
  const int32_t c0 = MatchDataPool::MZ_StartColumn, c1 = MatchDataPool::MZ_EndColumn;
  const int32_t r0 = MatchDataPool::MZ_StartRow, r1 = MatchDataPool::MZ_EndRow;
  const std::ptrdiff_t rows = r1 - r0 + 1;
  const uint8_t* at = swapColours.data() + (column - c0) * rows + (row - r0);
  const uint8_t colour = *at;
  if (colour == PiecesType_None) return false;
  // Three need at most two more cells on the line, so each side is walked two cells at most.
  const int32_t left = std::min(column - c0, 2), right = std::min(c1 - column, 2);
  int32_t count = 1;
  // One column to the side is a whole column's length away in the array. The clamped reach
  // matters: an unclamped step would read outside the array here, or wrap into the neighbouring
  // column in the walk along the column below.
  for (int32_t step = 1; step <= left && at[-step * rows] == colour; ++step) ++count;
  for (int32_t step = 1; step <= right && count < 3 && at[step * rows] == colour; ++step) ++count;
  if (count >= 3) return true;
  const int32_t below = std::min(row - r0, 2), above = std::min(r1 - row, 2);
  count = 1;
  for (int32_t step = 1; step <= below && at[-step] == colour; ++step) ++count;
  for (int32_t step = 1; step <= above && count < 3 && at[step] == colour; ++step) ++count;
  return count >= 3;
}

// Snapshot form of hasSquareAtColumnRow, with the steps pointing from this corner towards the
// opposite one. As there, validity is asked of the three other cells and not of the corner itself.
bool MatchControl::swapGridHasSquareAt(int32_t column, int32_t row, int32_t stepColumn,
                                       int32_t stepRow) const {
  const int32_t c0 = MatchDataPool::MZ_StartColumn, c1 = MatchDataPool::MZ_EndColumn;
  const int32_t r0 = MatchDataPool::MZ_StartRow, r1 = MatchDataPool::MZ_EndRow;
  const int32_t otherColumn = column + stepColumn;
  const int32_t otherRow = row + stepRow;
  if (otherColumn < c0 || otherColumn > c1 || otherRow < r0 || otherRow > r1) return false;
  const std::ptrdiff_t rows = r1 - r0 + 1;
  const std::ptrdiff_t at = (column - c0) * rows + (row - r0);
  const uint8_t* colours = swapColours.data();
  const uint8_t colour = colours[at];
  if (colour == PiecesType_None) return false;
  // isCouldIntoChain: a match-valid cell of the match zone with a matchable piece of the colour.
  const uint8_t* valid = swapCellValid.data();
  auto joins = [&](std::ptrdiff_t other) { return valid[other] != 0 && colours[other] == colour; };
  const std::ptrdiff_t columnStep = stepColumn * rows;
  return joins(at + columnStep) && joins(at + stepRow) && joins(at + columnStep + stepRow);
}

// Tells whether exchanging this cell with its right or upper neighbour would fire or match
// something. fillSwapGrid must have run for the current board, and both cells must lie in the
// zone. No item is moved, and the grid is back in its old state on return.
bool MatchControl::isSwapPairMatch(ItemBase* first, ItemBase* second, int32_t column, int32_t row,
                                   bool toRight) {
  if (first->IsPieces && second->IsPieces) {
    if (isFiringSpecial(first) && isFiringSpecial(second)) return true;
    // A colour special fires with any piece of a base colour, whichever of the two is the one
    // being moved, so no chain is needed.
    if ((isColorSpecial(first) && hasNormalColor(second)) ||
        (isColorSpecial(second) && hasNormalColor(first))) {
      return true;
    }
  }
  const int32_t otherColumn = toRight ? column + 1 : column;
  const int32_t otherRow = toRight ? row : row + 1;
  // Trial exchange of the two cells' entries: the pieces' matchability goes with them.
  const std::size_t rows =
      static_cast<std::size_t>(MatchDataPool::MZ_EndRow - MatchDataPool::MZ_StartRow + 1);
  const std::size_t at = static_cast<std::size_t>(column - MatchDataPool::MZ_StartColumn) * rows +
                         static_cast<std::size_t>(row - MatchDataPool::MZ_StartRow);
  // In the column-wise layout the right neighbour is one column's length ahead and the upper one
  // is the next entry.
  const std::size_t otherAt = toRight ? at + rows : at + 1;
  std::swap(swapColours[at], swapColours[otherAt]);
  // Either piece may complete a chain at its new place, so both ends of the exchange are tested.
  bool valid = swapGridHasChainAt(otherColumn, otherRow) || swapGridHasChainAt(column, row);
  // Squares are tried only if no line was found. Only squares reaching away from the partner are
  // tested: one containing both cells would hold the same four pieces before and after the
  // exchange, so the move could not create it.
  if (!valid && MatchConfig::Cof_MatchSquare == 2) {
    // Corner steps: left top (1, -1), right top (-1, -1), right bottom (-1, 1), left bottom (1, 1).
    if (toRight) {
      valid = swapGridHasSquareAt(column, row, -1, -1) || swapGridHasSquareAt(column, row, -1, 1) ||
              swapGridHasSquareAt(otherColumn, otherRow, 1, -1) ||
              swapGridHasSquareAt(otherColumn, otherRow, 1, 1);
    } else {
      valid = swapGridHasSquareAt(column, row, 1, -1) || swapGridHasSquareAt(column, row, -1, -1) ||
              swapGridHasSquareAt(otherColumn, otherRow, 1, 1) ||
              swapGridHasSquareAt(otherColumn, otherRow, -1, 1);
    }
  }
  // Undoes the trial. Without it the following pairs would be judged on a changed board.
  std::swap(swapColours[at], swapColours[otherAt]);
  return valid;
}

// Rebuilds possibleSwaps from scratch for the current match zone. Pointers to earlier swaps must
// not be used after this call. The list runs by row, then column, with a tap first, then the move
// to the right, then the move up; indexed picks depend on that order.
void MatchControl::detectPossibleSwaps() {
  for (MatchSwap* swap : possibleSwaps) level->despawnMatchSwap(swap);
  possibleSwaps.clear();
  const bool fences = level->ExistFenceThisRound;
  fillSwapGrid();
  // Each match-zone cell's middle item where it may be swapped, else null: the test only reads and the
  // search changes no item, so it is made once per cell instead of once per pair the cell is in.
  const int32_t c0 = MatchDataPool::MZ_StartColumn, c1 = MatchDataPool::MZ_EndColumn;
  const int32_t r0 = MatchDataPool::MZ_StartRow, r1 = MatchDataPool::MZ_EndRow;
  const std::size_t rows = static_cast<std::size_t>(std::max(0, r1 - r0 + 1));
  swapMovers.assign(static_cast<std::size_t>(std::max(0, c1 - c0 + 1)) * rows, nullptr);
  for (int32_t column = c0, at = 0; column <= c1; ++column) {
    for (int32_t row = r0; row <= r1; ++row, ++at) {
      // The cell must exist before its middle item is asked for; a missing one stays null and
      // takes part in no move.
      if (level->getMatchItemSafe(column, row) == nullptr) continue;
      ItemBase* item = level->getMidOrderItem(column, row, true);
      if (level->isPiecesCouldSwap(item)) swapMovers[static_cast<std::size_t>(at)] = item;
    }
  }
  // No bounds test is made here, so the pair loop has to check the zone's edge before it asks for
  // a neighbour.
  auto moverAt = [&](int32_t column, int32_t row) {
    return swapMovers[static_cast<std::size_t>(column - c0) * rows + static_cast<std::size_t>(row - r0)];
  };
  for (int32_t row = MatchDataPool::MZ_StartRow; row <= MatchDataPool::MZ_EndRow; ++row) {
    for (int32_t column = MatchDataPool::MZ_StartColumn; column <= MatchDataPool::MZ_EndColumn; ++column) {
      ItemBase* first = moverAt(column, row);
      if (first == nullptr) continue;
      // With Cof_EffectWithColor at 2 a firing special is a move by itself. Such an entry has no
      // second item and -1 for the second cell, which readers of the list must expect.
      if (MatchConfig::Cof_EffectWithColor == 2 && isFiringSpecial(first)) {
        MatchSwap* tap = level->spawnMatchSwap();
        tap->setData(first, nullptr, column, row, -1, -1);
        tap->clickMatch = true;
        possibleSwaps.push_back(tap);
      }
      // Looking only right and up meets each neighbouring pair once: (2, 3) with (3, 3) is found
      // from (2, 3) and not again from (3, 3).
      for (const bool toRight : {true, false}) {
        const int32_t otherColumn = toRight ? column + 1 : column;
        const int32_t otherRow = toRight ? row : row + 1;
        if (toRight ? column >= MatchDataPool::MZ_EndColumn : row >= MatchDataPool::MZ_EndRow) continue;
        ItemBase* second = moverAt(otherColumn, otherRow);
        if (second == nullptr) continue;
        // A fence between the two cells blocks the exchange even where it would match. The lookup
        // is skipped when no fence exists this round.
        if (fences &&
            level->checkItemFenceExist(
                column, row, toRight ? MatchDefine::CoorDirection_Right : MatchDefine::CoorDirection_Top)) {
          continue;
        }
        if (!isSwapPairMatch(first, second, column, row, toRight)) continue;
        MatchSwap* swap = level->spawnMatchSwap();
        swap->setData(first, second, column, row, otherColumn, otherRow);
        possibleSwaps.push_back(swap);
      }
    }
  }
}

// The swap still belongs to possibleSwaps, so the pointer lasts only until the next search. It may
// be a tap without a second piece. The empty test also keeps size() - 1 from wrapping around.
MatchSwap* MatchControl::randomSwapOnce() {
  if (possibleSwaps.empty()) return nullptr;
  std::uniform_int_distribution<std::size_t> pick(0, possibleSwaps.size() - 1);
  return possibleSwaps[pick(randomSwapEngine())];
}

// Same pick as randomSwapOnce, but drawn through RandomInt_Ai, so setRandomSwapSeed does not
// affect it.
MatchSwap* MatchControl::randomSwapOnceAI() {
  if (possibleSwaps.empty()) return nullptr;
  return possibleSwaps[MatchDataPool::RandomInt_Ai(0, static_cast<int32_t>(possibleSwaps.size()) - 1)];
}

// Finds the known move between two cells in either order, or null if there is none. The cells come
// from the pieces as they stand now, and taps are passed over because they have no second piece.
MatchSwap* MatchControl::fixedMatchSwap(int32_t columnA, int32_t rowA, int32_t columnB, int32_t rowB) const {
  for (MatchSwap* swap : possibleSwaps) {
    if (swap->PiecesA == nullptr || swap->PiecesB == nullptr) continue;
    const CoordinateInt a = swap->PiecesA->getCell();
    const CoordinateInt b = swap->PiecesB->getCell();
    if ((a.equal(columnA, rowA) && b.equal(columnB, rowB)) ||
        (a.equal(columnB, rowB) && b.equal(columnA, rowA))) {
      return swap;
    }
  }
  return nullptr;
}

// Performs the swap, collects the chains it makes and performs it again to put the board back. The
// result is the same list that checkEnableMatchChain returns at any other time, so the next
// detection overwrites it.
std::vector<MatchChain*>& MatchControl::getMatchChainOfSwap(MatchSwap* swap) {
  level->performSwap(swap);
  std::vector<MatchChain*>& chains = checkEnableMatchChain();
  level->performSwap(swap);
  return chains;
}

// ---- shuffle ----

bool MatchControl::shuffle(std::vector<Pieces*>& partakeShuffleList, bool useProp) {
  // Lifts the movable pieces off the board and tries random arrangements until one is playable. On
  // success partakeShuffleList names the pieces that took part, already assigned to their new
  // cells. On failure the list is filled too, but the pieces are back where they were.
  partakeShuffleList.clear();
  std::vector<Pieces*>* drawn = level->spawnPiecesList();
  const bool modelTwo = MatchConfig::Cof_MatchModel == 2;
  for (int32_t column = MatchDataPool::MZ_StartColumn; column <= MatchDataPool::MZ_EndColumn; ++column) {
    for (int32_t row = MatchDataPool::MZ_StartRow; row <= MatchDataPool::MZ_EndRow; ++row) {
      if (level->getMatchItemSafe(column, row) == nullptr) continue;
      Pieces* pieces = level->getPieces(column, row);
      if (pieces == nullptr || !level->isPiecesCouldSwap(pieces)) continue;
      // Plain pieces that can combine take part in any model; firing specials join them only in
      // model 2. Other pieces keep their cells.
      const bool plain = pieces->isBaseColorTypePieces() && pieces->couldBeCombine();
      if (!plain && !(modelTwo && pieces->couldSwapMatchDirectly())) continue;
      drawn->push_back(pieces);
      partakeShuffleList.push_back(pieces);
      // Emptied only after the piece is in both lists, as these are then the only record the
      // shuffle has of it.
      level->setMidOrderItem(column, row, nullptr);
    }
  }

  // Every piece still names the cell it was lifted from until an arrangement is accepted.
  bool accepted = false;
  for (int32_t attempt = 0; attempt < kShuffleAttempts && !accepted; ++attempt) {
    // Only drawn is shuffled, and it supplies the cells; partakeShuffleList keeps its order and
    // supplies the pieces. With pieces P, Q, R and drawn shuffled to R, P, Q, piece P goes to R's
    // old cell, Q to P's and R to Q's.
    MatchDataPool::RandomShuffleList(*drawn);
    for (std::size_t k = 0; k < partakeShuffleList.size(); ++k) {
      level->setMidOrderItem((*drawn)[k]->Column, (*drawn)[k]->Row, partakeShuffleList[k]);
    }
    // An arrangement with a ready chain counts as playable only when a prop caused the shuffle in
    // model 2. Otherwise it is discarded, and an arrangement without chains must offer a move.
    if (isExistCouldMatchs()) {
      accepted = useProp && modelTwo;
    } else {
      detectPossibleSwaps();
      accepted = isExistCouldSwaps();
    }
  }

  if (accepted) {
    // The new cells are read before any piece takes its own.
    std::vector<CoordinateInt>* cells = level->spawnPosList();
    // drawn and partakeShuffleList hold the same pieces, so setting one piece's cell would change
    // what a later lookup through drawn returns. The copied cells keep the permutation intact.
    for (const Pieces* from : *drawn) cells->push_back(from->getCell());
    for (std::size_t k = 0; k < partakeShuffleList.size(); ++k) {
      Pieces* pieces = partakeShuffleList[k];
      pieces->setColumnRow((*cells)[k].column, (*cells)[k].row);
      // The position is worked out from Column and Row, so it has to follow setColumnRow.
      pieces->CurrentPos = level->pointForColumnRow(pieces->Column, pieces->Row);
    }
    level->despawnPosList(cells);
  } else {
    // No arrangement found: every piece goes back to the cell it came from.
    for (Pieces* pieces : partakeShuffleList) level->setMidOrderItem(pieces->Column, pieces->Row, pieces);
    // The last search described a rejected arrangement, so the swaps are built again for the
    // restored board.
    detectPossibleSwaps();
  }
  level->despawnPiecesList(drawn);
  return accepted;
}

}  // namespace MatchThree
