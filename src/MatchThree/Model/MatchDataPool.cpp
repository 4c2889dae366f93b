/*
 * Builds the grids of cells for one level, tears them down again, and answers geometry, layer, tag
 * and counter queries about single cells. The board size and the zone rectangles are static and
 * shared by every store, while the grids belong to one instance, so the guarded reads test a cell
 * against both. A level's size must be in the shared values before initData, which sizes the
 * grids, places the board around CenterPos and leaves the cells empty. After deleteData the grid
 * size stays but the stacks and counters are null, so a query for a board cell gives null, false
 * or an empty list, while a cell off the grid still throws.
 */
#include "MatchThree/Model/MatchDataPool.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

namespace {

// Truncates toward zero into the 32-bit range; NaN gives 0, values past the range give its ends.
int64_t truncToCell(float value) {
  // NaN fails both range comparisons below and would reach the integer cast, which is undefined
  // for it.
  if (std::isnan(value)) return 0;
  // Double holds both 32-bit limits exactly; as a float the upper one would round up to
  // 2147483648.
  const double t = std::trunc(static_cast<double>(value));
  if (t <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  if (t >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  return static_cast<int64_t>(t);
}

// Needed because columnRowForPoint may subtract one from a value already at the lower limit:
// -2147483649 comes back as -2147483648.
int32_t clampToInt32(int64_t value) {
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

constexpr std::array<PiecesType, 6> kNormalColours{PiecesType_A, PiecesType_B, PiecesType_C,
                                                   PiecesType_D, PiecesType_E, PiecesType_F};

}  // namespace

void MatchDataPool::setDefaultBoardSize() {
  TotalNumColumns = 9;
  TotalNumRows = 9;
  S_StartColumn = 0;
  S_EndColumn = 8;
  S_StartRow = 0;
  S_EndRow = 8;
}

// The match zone is reset separately because setDefaultBoardSize leaves it alone.
void MatchDataPool::resetStatics() {
  setDefaultBoardSize();
  MZ_StartColumn = 0;
  MZ_EndColumn = 8;
  MZ_StartRow = 0;
  MZ_EndRow = 8;
  S_TotalColor = 0;
  MatchRandom::resetStates();
}

// Building a store puts the shared board size back to 9 x 9, so a level's size has to be written
// after construction and before initData.
MatchDataPool::MatchDataPool() {
  setDefaultBoardSize();
  CenterPos = MatchVec2(0.0f, 0.0f);
  NormalPiecesTypeOrder.assign(kNormalColours.begin(), kNormalColours.end());
}

MatchDataPool::~MatchDataPool() = default;

// ---------------------------------------------------------------------------------------------------
// Set-up and tear-down

void MatchDataPool::initData() {
  const int32_t columns = TotalNumColumns;
  const int32_t rows = TotalNumRows;
  if (columns < 1 || columns > MaxBoardSize) {
    throw std::invalid_argument("level \"column\" " + std::to_string(columns) + " is outside 1.." +
                                std::to_string(MaxBoardSize));
  }
  if (rows < 1 || rows > MaxBoardSize) {
    throw std::invalid_argument("level \"row\" " + std::to_string(rows) + " is outside 1.." +
                                std::to_string(MaxBoardSize));
  }
  // Must run before the grid size is overwritten, because the teardown walks the old grid: going
  // from 9 x 9 to 7 x 8, it still has 81 cells to visit. The size stays set after deleteData, so a
  // level already torn down that way comes through here too and still gets its lists, indexes and
  // items cleared.
  if (gridColumns_ > 0) releaseLevel();

  S_StartColumn = 0;
  S_EndColumn = columns - 1;
  S_StartRow = 0;
  S_EndRow = rows - 1;
  // The match zone starts as the whole board, with no sub-zone yet in focus.
  MZ_StartColumn = S_StartColumn;
  MZ_EndColumn = S_EndColumn;
  MZ_StartRow = S_StartRow;
  MZ_EndRow = S_EndRow;
  currentFocusIndex = 0;
  CoinLevel = false;

  // Set before the loop below, since cellIndex checks against these two and uses the row count as
  // its stride.
  gridColumns_ = columns;
  gridRows_ = rows;
  const auto cells = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  // Clearing first makes every slot null after the resize, whatever the earlier size was.
  _tiles.clear();
  _tiles.resize(cells);
  _items = std::make_unique<MatchItem[]>(cells);
  _stateInChessBoard = std::make_unique<ChessboardStatus[]>(cells);
  _mathTag.assign(cells, 0);
  for (int32_t column = 0; column < columns; ++column) {
    for (int32_t row = 0; row < rows; ++row) {
      const std::size_t at = cellIndex(column, row);
      _tiles[at] = std::make_unique<MatchTile>(column, row);
      _items[at].Column = column;
      _items[at].Row = row;
    }
  }

  WallCount = 0;
  IsWallSubZone = false;
  IsSuperLightBall = false;
  // Half the board's extent is taken off the centre. With 9 columns of width w the left edge is
  // CenterPos.x - 4.5w, and pointForColumnRow puts the centre of column 4 at 4w + 0.5w from it,
  // exactly on CenterPos.x. The corner is fixed here while later conversions read the tile size
  // afresh, so the tile size must not change during a level.
  LeftBottomPos = CenterPos + MatchVec2(-MatchConfig::Cof_TileWidth * static_cast<float>(columns) * 0.5f,
                                        -MatchConfig::Cof_TileHeight * static_cast<float>(rows) * 0.5f);
  resetLevelValues();
}

void MatchDataPool::releaseLevel() {
  // Pooled pieces on the board go back to their pool; every other item goes with the arena.
  for (auto& entry : recordEleByIdDic) {
    if (entry.second != nullptr && entry.second->IsPieces) {
      objPoolPieces.despawn(dynamic_cast<Pieces*>(entry.second));
    }
  }
  // The cells go while the arena still holds its items, so a stack's onDelete runs before any of
  // those items is destroyed.
  deleteData();
  recordElementMap.clear();
  recordEleByIdDic.clear();
  transmitCopyList.clear();
  giftPiecesMatchNoneHandleList.clear();
  randomAddEffectCopyList.clear();
  fixedDropOutDataList.clear();
  multiCBRandomElementConfigList.clear();
  skillLaunchAtFixedPos.clear();
  totalFinalPosList.clear();
  totalMoveLineList.clear();
  recordTransmitOutColumnDic.clear();
  overSizeSubZoneInfoList.clear();
  // The list holds pooled records, so each goes back to its pool before the clear drops the last
  // pointers kept here.
  for (RecordMission* record : missionRecordList) objPoolRecordMission.despawn(record);
  missionRecordList.clear();
  retiredTiles_.clear();
  // Comes last: the indexes and lists above hold plain pointers to these items and must be empty
  // before the items are destroyed.
  itemArena.clear();
}

void MatchDataPool::reserveForLevel(std::size_t cells) {
  cells = std::max<std::size_t>(cells, 1);
  // A chain or a report of one cell's progress spans at most a row and a column of the board.
  const auto side =
      std::min(cells, static_cast<std::size_t>(std::max(1, std::max(TotalNumColumns, TotalNumRows))));
  // Enough statistic kinds for every key the reports may carry.
  constexpr std::size_t kStatisticKinds = 64;
  // Lists of kinds (elements, specials, colours) stay short whatever the board.
  const std::size_t kinds = 16;

  // For a full 9 x 9 board, cells is 81 and side is 9: max(20, 81 / 4) gives 20 chains, each with
  // room for 18 pieces. The swap pool below gets 162, above the 144 neighbouring pairs such a
  // board has; in general a board has 2 * cells - columns - rows pairs, so twice the cells covers
  // them.
  objPoolMatchChain.prewarm(std::max<std::size_t>(20, cells / 4), [side](MatchChain& chain) {
    chain._piecesList.reserve(2 * side);
    chain._samePiecesCombineOther.reserve(side);
    chain._piecesPosList.reserve(2 * side);
  });
  // The move search may list a swap for nearly every pair of neighbours of a busy board.
  objPoolMatchSwap.prewarm(std::max<std::size_t>(20, 2 * cells), [](MatchSwap&) {});
  objPoolRecordMission.prewarm(std::max<std::size_t>(10, cells / 4),
                               [side](RecordMission& record) { record.missionUnitList.reserve(side); });
  const auto kindList = [kinds](auto& list) { list.reserve(kinds); };
  const auto board = [cells](auto& list) { list.reserve(cells); };
  // These counts equal the ones the pools are declared with in the class; what is added here is
  // the capacity of the lists.
  listPoolMyElement.prewarm(3, kindList);
  listPoolPiecesEffectType.prewarm(3, kindList);
  listPoolPiecesType.prewarm(5, kindList);
  listPoolPos.prewarm(3, board);
  listPoolPieces.prewarm(5, board);
  listPoolItem.prewarm(5, board);
  listPoolUUID.prewarm(2, board);
  listPoolInt.prewarm(1, board);

  scoreRecordList.reserve(cells);
  missionRecordList.reserve(cells);
  statisticList.reserve(kStatisticKinds);
}

// Can be repeated: on a second call the tile slots and the stack array are null and each is tested
// before use. The early return covers a store that never held a level.
void MatchDataPool::deleteData() {
  if (_tiles.empty() && !_items && !_stateInChessBoard) return;
  for (int32_t column = 0; column < gridColumns_; ++column) {
    for (int32_t row = 0; row < gridRows_; ++row) {
      const std::size_t at = cellIndex(column, row);
      // A slot emptied by deleteTile is skipped; its tile waits in retiredTiles_ until
      // releaseLevel.
      if (_tiles[at]) {
        _tiles[at]->onDelete();
        _tiles[at].reset();
      }
      if (_items) _items[at].onDelete();
    }
  }
  _items.reset();
  _stateInChessBoard.reset();
}

// ---------------------------------------------------------------------------------------------------
// Geometry

int32_t MatchDataPool::getEncodeColumnRow(int32_t column, int32_t row) {
  // Unsigned arithmetic makes odd input wrap instead of overflowing a signed integer. With 9 rows,
  // cell (2, 3) becomes 3 + 2 * 9 = 21, and decoding gives 21 / 9 = 2 and 21 % 9 = 3. A code is
  // meaningful only while TotalNumRows keeps the value it was made with.
  return static_cast<int32_t>(static_cast<uint32_t>(row) +
                              static_cast<uint32_t>(column) * static_cast<uint32_t>(TotalNumRows));
}

void MatchDataPool::getDecodeColumnRow(int32_t encode, int32_t& column, int32_t& row) {
  // Avoids a division by zero; the caller gets (-1, -1) instead.
  if (TotalNumRows <= 0) {
    column = -1;
    row = -1;
    return;
  }
  column = encode / TotalNumRows;
  row = encode % TotalNumRows;
}

CoordinateInt MatchDataPool::getDecodeCoor(int32_t encode) {
  // -1 stands for no cell. Decoded normally with 9 rows it would give (0, -1), since C++ division
  // truncates toward zero.
  if (encode == -1) return CoordinateInt(-1, -1);
  CoordinateInt coor;
  getDecodeColumnRow(encode, coor.column, coor.row);
  return coor;
}

// Each normal colour has its own bit, so several fit in one integer: PiecesType_A with
// PiecesType_C is 1 + 4 = 5. Other types give 0 and add nothing to such a mask.
int32_t MatchDataPool::getEncodePiecesType(PiecesType type) {
  switch (type) {
    case PiecesType_A:
      return 1;
    case PiecesType_B:
      return 2;
    case PiecesType_C:
      return 4;
    case PiecesType_D:
      return 8;
    case PiecesType_E:
      return 16;
    case PiecesType_F:
      return 32;
    default:
      return 0;
  }
}

// Gives the centre of the cell, not its corner. The cell is not checked, so positions beyond the
// board's edge can be asked for.
MatchVec2 MatchDataPool::pointForColumnRow(int32_t column, int32_t row) const {
  const float width = MatchConfig::Cof_TileWidth;
  const float height = MatchConfig::Cof_TileHeight;
  return LeftBottomPos + MatchVec2(width * static_cast<float>(column) + width * 0.5f,
                                   height * static_cast<float>(row) + height * 0.5f);
}

CoordinateInt MatchDataPool::columnRowForPoint(const MatchVec2& point) const {
  int64_t column = truncToCell((point.x - LeftBottomPos.x) / MatchConfig::Cof_TileWidth);
  int64_t row = truncToCell((point.y - LeftBottomPos.y) / MatchConfig::Cof_TileHeight);
  // Truncation moves toward zero, so a point 0.4 of a tile left of the board yields 0 and would
  // pass for column 0; taking one off gives -1. The 64-bit type leaves room for this at the lower
  // limit.
  if (point.x < LeftBottomPos.x) column -= 1;
  if (point.y < LeftBottomPos.y) row -= 1;
  return CoordinateInt(clampToInt32(column), clampToInt32(row));
}

CoordinateInt MatchDataPool::getItemCurrentPosColumnRow(const ItemBase* item) const {
  // Works from the item's current position, so the result may lie off the board. The item must not
  // be null.
  return columnRowForPoint(item->CurrentPos);
}

// The column is ignored, as all tiles share one width; the height below works the same way.
float MatchDataPool::getTileWidth(int32_t) const { return MatchConfig::Cof_TileWidth; }
float MatchDataPool::getTileHeight(int32_t) const { return MatchConfig::Cof_TileHeight; }

int32_t MatchDataPool::getSingleChessboardColumnNum() const { return MatchConfig::Cof_ColumnNum; }

int32_t MatchDataPool::getSingleChessboardRowNum() const {
  // An oversize board reports just the configured rows, while a plain board taller than that
  // reports its full height. With 9 configured and 11 rows on the board, the answer is 9 for the
  // first and 11 for the second.
  if (isOverSizeChessboard()) return MatchConfig::Cof_RowNum;
  return std::max(MatchConfig::Cof_RowNum, TotalNumRows);
}

// ---------------------------------------------------------------------------------------------------
// Cell tests

bool MatchDataPool::isMatchZoneColumnRow(int32_t column, int32_t row, bool includeOverLap) const {
  if (column < MZ_StartColumn || column > MZ_EndColumn || row < MZ_StartRow || row > MZ_EndRow) return false;
  if (includeOverLap) return true;
  // Sub-zones listed before the focused one count as played, and a cell they share with the
  // current zone is refused. With focus index 2, zones 0 and 1 are tested. A negative index is
  // raised to 0 before the unsigned cast, which would otherwise make it huge, and the list size
  // caps it.
  const auto played =
      std::min(static_cast<std::size_t>(std::max(currentFocusIndex, 0)), overSizeSubZoneInfoList.size());
  for (std::size_t i = 0; i < played; ++i) {
    const OverSizeSubZoneInfo& zone = overSizeSubZoneInfoList[i];
    if (column >= zone.startColumn && column <= zone.endColumn && row >= zone.startRow &&
        row <= zone.endRow) {
      return false;
    }
  }
  return true;
}

bool MatchDataPool::isExistTileMatchZone(int32_t column, int32_t row) const {
  if (column < MZ_StartColumn || column > MZ_EndColumn || row < MZ_StartRow || row > MZ_EndRow) return false;
  return getTileSafe(column, row) != nullptr;
}

// Both ends are inclusive, so 0..8 by 0..8 gives 81. Positions without a tile count too, unlike in
// getTileCountInMatchZone.
int32_t MatchDataPool::getCellCountInMatchZone() const {
  return (MZ_EndColumn - MZ_StartColumn + 1) * (MZ_EndRow - MZ_StartRow + 1);
}

// Numbers the zone row by row from its lower left corner, unlike the column-major grids, so this
// index must not be used on them. In a zone of columns 2..6 the width is 5, and index 7 gives
// column 2 + 7 % 5 = 4 in the zone's second row.
void MatchDataPool::getColumnRowByCellIndexInMatchZone(int32_t cellIndex, int32_t& column,
                                                       int32_t& row) const {
  const int32_t width = MZ_EndColumn - MZ_StartColumn + 1;
  // An inverted zone has no cells, and a width of 0 would divide by zero below.
  if (width <= 0) {
    column = -1;
    row = -1;
    return;
  }
  column = MZ_StartColumn + cellIndex % width;
  row = MZ_StartRow + cellIndex / width;
}

int32_t MatchDataPool::getTileCountInMatchZone() const {
  int32_t count = 0;
  for (int32_t column = MZ_StartColumn; column <= MZ_EndColumn; ++column) {
    for (int32_t row = MZ_StartRow; row <= MZ_EndRow; ++row) {
      if (getTileSafe(column, row) != nullptr) ++count;
    }
  }
  return count;
}

bool MatchDataPool::isEmptyPiecesAtColumnRow(int32_t column, int32_t row) const {
  // Answers from the recorded list of empty positions, not from what the cell holds now.
  return isContainCoordinate(recordEmptyList, column, row);
}

// ---------------------------------------------------------------------------------------------------
// Cell access

void MatchDataPool::throwNotOnBoard(int32_t column, int32_t row) {
  throw std::out_of_range("cell (" + std::to_string(column) + ", " + std::to_string(row) +
                          ") is not on the board");
}

// True means the cell is on the board, even if its tile was already gone. Only the tile is taken;
// the cell's stack and its items stay.
bool MatchDataPool::deleteTile(int32_t column, int32_t row) {
  if (!isValidColumnRow(column, row) || !isGridCell(column, row)) return false;
  std::unique_ptr<MatchTile>& tile = _tiles[cellIndex(column, row)];
  if (tile) retiredTiles_.push_back(std::move(tile));
  return true;
}

// (0, 0) means the cell has no tile; a cell off the grid throws.
CoordinateInt MatchDataPool::getMoveDirection(int32_t column, int32_t row) const {
  const MatchTile* tile = getTile(column, row);
  return tile == nullptr ? CoordinateInt(0, 0) : tile->TileDirection;
}

namespace {
// Shared empty results, so the two getters below can return a reference even when the stacks are
// gone.
const std::array<ItemBase*, MatchItem::OrderSlotCount> kNoSlots{};
const std::vector<ItemBase*> kNoItems;
}  // namespace

const std::array<ItemBase*, MatchItem::OrderSlotCount>& MatchDataPool::getCommonItems(int32_t column,
                                                                                      int32_t row) const {
  const MatchItem* stack = stackAt(column, row);
  return stack == nullptr ? kNoSlots : stack->getCommonItems();
}

const std::vector<ItemBase*>& MatchDataPool::getWholeItems(int32_t column, int32_t row) const {
  MatchItem* stack = stackAt(column, row);
  return stack == nullptr ? kNoItems : stack->getWholeItems();
}

// The expression is evaluated with the local name stack in scope, which the uses below rely on.
// Once the level is torn down every one of these tests is false, isNotAnyOrderItem included, so a
// false from it does not prove that the cell holds something.
#define M3_LAYER_TEST(Name, Expr)                               \
  bool MatchDataPool::Name(int32_t column, int32_t row) const { \
    const MatchItem* stack = stackAt(column, row);              \
    return stack != nullptr && (Expr);                          \
  }
M3_LAYER_TEST(isHaveBottomOrderItem, stack->isHaveBottomOrderItem())
M3_LAYER_TEST(isHaveMiddleOrderItem, stack->isHaveMiddleOrderItem())
M3_LAYER_TEST(isHaveHighOrderItem, stack->isHaveHighOrderItem())
M3_LAYER_TEST(isHaveTopOrderItem, stack->isHaveTopOrderItem())
M3_LAYER_TEST(isNotAnyOrderItem, stack->isNotAnyOrderItem())
M3_LAYER_TEST(isHaveNotPiecesItem, stack->isHaveNotPiecesItem())
M3_LAYER_TEST(isHaveHighThanBottomOrderItem, stack->isHaveHighThanBottomOrderItem(false))
M3_LAYER_TEST(isHaveHighThanMidOrderItem, stack->isHaveHighThanMidOrderItem(false))
#undef M3_LAYER_TEST

ItemBase* MatchDataPool::getHighThanBottomOrderItem(int32_t column, int32_t row,
                                                    bool limitMatchStateNone) const {
  const MatchItem* stack = stackAt(column, row);
  return stack == nullptr ? nullptr : stack->getHighThanBottomOrderItem(limitMatchStateNone);
}

ItemBase* MatchDataPool::getHighThanMidOrderItem(int32_t column, int32_t row,
                                                 bool limitMatchStateNone) const {
  const MatchItem* stack = stackAt(column, row);
  return stack == nullptr ? nullptr : stack->getHighThanMidOrderItem(limitMatchStateNone);
}

// Goes straight to the stack, without the free-slot test that addItemToCB makes and without
// touching the element indexes.
void MatchDataPool::setMidOrderItem(int32_t column, int32_t row, ItemBase* item) {
  MatchItem* stack = stackAt(column, row);
  if (stack != nullptr) stack->setMidOrderItem(item);
}

void MatchDataPool::setWillArriveItem(int32_t column, int32_t row, ItemBase* item) {
  MatchItem* stack = stackAt(column, row);
  if (stack != nullptr) stack->setWillArriveItem(item);
}

Pieces* MatchDataPool::getPieces(int32_t column, int32_t row) const {
  const MatchItem* stack = stackAt(column, row);
  return stack == nullptr ? nullptr : stack->getMidOrderPieces();
}

Pieces* MatchDataPool::getPiecesWithPosInMatchZone(int32_t column, int32_t row) const {
  // The second test also rejects cells off the grid, so getPieces cannot throw even when the match
  // zone reaches past the board.
  if (!isMatchZoneColumnRow(column, row, true) || !isMatchValidAtColumnRow(column, row)) return nullptr;
  return getPieces(column, row);
}

ItemBase* MatchDataPool::getItemFromPending(int32_t column, int32_t row, MyElement itemType) const {
  const MatchItem* stack = stackAt(column, row);
  return stack == nullptr ? nullptr : stack->getItemFromPending(itemType);
}

// With verify a cell off the board is ignored; without it such a cell throws through cellIndex.
void MatchDataPool::setMathTag(int32_t column, int32_t row, int32_t tag, bool verify) {
  if (verify && (!isValidColumnRow(column, row) || !isGridCell(column, row))) return;
  _mathTag[cellIndex(column, row)] = tag;
}

int32_t MatchDataPool::getMathTag(int32_t column, int32_t row, bool verify) const {
  // The 0 given for a refused cell is also the value of a cleared tag, so the two cannot be told
  // apart.
  if (verify && (!isValidColumnRow(column, row) || !isGridCell(column, row))) return 0;
  return _mathTag[cellIndex(column, row)];
}

// Clears only the match zone; tags elsewhere keep their values. The zone may extend past the grid,
// hence the test on each cell.
void MatchDataPool::resetMathTag() {
  for (int32_t column = MZ_StartColumn; column <= MZ_EndColumn; ++column) {
    for (int32_t row = MZ_StartRow; row <= MZ_EndRow; ++row) {
      if (isGridCell(column, row)) _mathTag[cellIndex(column, row)] = 0;
    }
  }
}

// ---------------------------------------------------------------------------------------------------
// Cell state counters

namespace {

// The counter a state names, or null for a state without one.
int32_t* stateCounter(ChessboardStatus* status, ChessBoardStateEnum state) {
  // The status is null once the level is torn down, which turns the increase and decrease below
  // into no-ops.
  if (status == nullptr) return nullptr;
  switch (state) {
    case ChessBoardState_ForbidFill:
      return &status->forbidFill;
    case ChessBoardState_SingleMatch:
      return &status->singleMatch;
    case ChessboardState_WaitSwallow:
      return &status->waitSwallow;
    case ChessBoardState_InvalidMatch:
      return &status->invalidMatch;
    default:
      return nullptr;
  }
}

}  // namespace

// Every caller moves a counter by one; the count is not read.
void MatchDataPool::increaseStateAtColumnRow(int32_t column, int32_t row, ChessBoardStateEnum state,
                                             int32_t) {
  // States are counted rather than flagged so that holds can overlap: two increases of forbidFill
  // and one decrease leave 1, and getExistStateAtColumnRow still reports it.
  if (int32_t* counter = stateCounter(getChessboardStatus(column, row), state)) ++*counter;
}

// Each decrease must match an earlier increase. Nothing stops the counter at zero, and from -1 the
// next increase only reaches 0, which reads as not set.
void MatchDataPool::decreaseStateAtColumnRow(int32_t column, int32_t row, ChessBoardStateEnum state,
                                             int32_t) {
  if (int32_t* counter = stateCounter(getChessboardStatus(column, row), state)) --*counter;
}

}  // namespace MatchThree
