/*
 * Checks the board store that a match level runs on: how it sizes itself, turns cells into keys
 * and points, guards its accessors and is emptied for the next level. The size and zone bounds are
 * statics, while the grids belong to one store. A test therefore writes the size first and then
 * calls initData, which derives the end bounds and builds the grids. Later writes to the zone
 * statics change what zone queries answer without a rebuild.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "support/BoardFromText.h"

namespace MatchThree {
namespace {

class MatchDataPoolTest : public ::testing::Test {
 protected:
  // Declared before the store, so it is constructed earlier and destroyed later. The order matters
  // because the store's constructor itself writes the shared size.
  testsupport::ScopedStoreStatics statics;

  // The size has to be in the statics before initData runs, since the size check, the end bounds
  // and the corner position are worked out from it.
  void makeBoard(int32_t columns, int32_t rows) {
    MatchDataPool::TotalNumColumns = columns;
    MatchDataPool::TotalNumRows = rows;
    store.initData();
  }

  MatchDataPool store;
};

TEST_F(MatchDataPoolTest, ConstructorSetsTheDefaultSizeAndColourOrder) {
  MatchDataPool::TotalNumColumns = 4;
  MatchDataPool::S_EndColumn = 3;
  MatchDataPool::MZ_EndRow = 2;
  MatchDataPool other;
  EXPECT_EQ(MatchDataPool::TotalNumColumns, 9);
  EXPECT_EQ(MatchDataPool::TotalNumRows, 9);
  EXPECT_EQ(MatchDataPool::S_EndColumn, 8);
  EXPECT_EQ(MatchDataPool::MZ_EndRow, 2);  // the match zone waits for initData
  EXPECT_EQ(other.NormalPiecesTypeOrder, (std::vector<PiecesType>{PiecesType_A, PiecesType_B, PiecesType_C,
                                                                  PiecesType_D, PiecesType_E, PiecesType_F}));
  EXPECT_EQ(other.objPoolPieces.freeCount(), 200u);
  EXPECT_EQ(other.objPoolMatchChain.freeCount(), 20u);
  EXPECT_EQ(other.listPoolInt.freeCount(), 1u);
}

TEST_F(MatchDataPoolTest, GeneratorStatesAreTheSharedOnes) {
  // State written through one class is read through the other, which fails if they hold separate
  // copies. 16838 is what the C standard's sample generator gives first for seed 1: (1 *
  // 1103515245 + 12345) / 65536, rounded down.
  MatchDataPool::setChessBoardSeed(1);
  EXPECT_EQ(MatchRandom::random_next, 1u);
  EXPECT_EQ(MatchDataPool::Random(), 16838);
  EXPECT_EQ(MatchDataPool::random_next, MatchRandom::random_next);
  MatchDataPool::fixedSeed = true;
  EXPECT_TRUE(MatchRandom::getFixedSeed());
  MatchDataPool::resetStatics();
  EXPECT_EQ(MatchDataPool::random_next, MatchRandom::kBoardStart);
  EXPECT_FALSE(MatchDataPool::getFixedSeed());
}

TEST_F(MatchDataPoolTest, CellKeyEncodingBothWays) {
  MatchDataPool::TotalNumColumns = 9;
  MatchDataPool::TotalNumRows = 10;
  // The row count is the stride: 2 * 10 + 3 = 23, and 23 / 10 gives back 2 with remainder 3. A key
  // is therefore valid only for the row count it was made with.
  EXPECT_EQ(MatchDataPool::getEncodeColumnRow(2, 3), 23);
  int32_t column = 0;
  int32_t row = 0;
  MatchDataPool::getDecodeColumnRow(23, column, row);
  EXPECT_EQ(column, 2);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(MatchDataPool::getDecodeCoor(23), CoordinateInt(2, 3));
  EXPECT_EQ(MatchDataPool::getDecodeCoor(-1), CoordinateInt(-1, -1));
  for (int32_t c = 0; c < 9; ++c) {
    for (int32_t r = 0; r < 10; ++r) {
      EXPECT_EQ(MatchDataPool::getDecodeCoor(MatchDataPool::getEncodeColumnRow(c, r)), CoordinateInt(c, r));
    }
  }
  // A row count of 0 cannot divide: no cell.
  MatchDataPool::TotalNumRows = 0;
  EXPECT_EQ(MatchDataPool::getDecodeCoor(5), CoordinateInt(-1, -1));
}

TEST_F(MatchDataPoolTest, ColourBits) {
  const std::vector<std::pair<PiecesType, int32_t>> cases{
      {PiecesType_None, 0}, {PiecesType_A, 1},  {PiecesType_B, 2},  {PiecesType_C, 4},
      {PiecesType_D, 8},    {PiecesType_E, 16}, {PiecesType_F, 32}, {PiecesType_Color_Deprecated, 0}};
  for (const auto& [type, bit] : cases) EXPECT_EQ(MatchDataPool::getEncodePiecesType(type), bit) << type;
}

TEST_F(MatchDataPoolTest, PointsAndCellsAtTheBoardsCorner) {
  makeBoard(9, 9);
  // A cell is 0.71 wide, so nine cells reach 9 * 0.71 / 2 = 3.195 left of the centre. The first
  // cell's centre lies half a cell further in, at -3.195 + 0.355 = -2.84.
  EXPECT_NEAR(store.LeftBottomPos.x, -3.195f, 1e-5f);
  EXPECT_NEAR(store.LeftBottomPos.y, -3.195f, 1e-5f);
  const MatchVec2 centre = store.pointForColumnRow(0, 0);
  EXPECT_NEAR(centre.x, -2.84f, 1e-5f);
  EXPECT_NEAR(centre.y, -2.84f, 1e-5f);

  const MatchVec2 corner = store.LeftBottomPos;
  EXPECT_EQ(store.columnRowForPoint(corner), CoordinateInt(0, 0));
  // A point 0.1 left of the corner is about -0.14 cells away. Rounding down gives -1, whereas
  // truncation would give 0 and make an outside point look like the first column.
  EXPECT_EQ(store.columnRowForPoint(MatchVec2(corner.x - 0.1f, centre.y)), CoordinateInt(-1, 0));
  EXPECT_EQ(store.columnRowForPoint(MatchVec2(centre.x, corner.y - 0.1f)), CoordinateInt(0, -1));
  for (int32_t c : {0, 4, 8, 12, -3}) {
    for (int32_t r : {0, 5, 8, -2}) {
      EXPECT_EQ(store.columnRowForPoint(store.pointForColumnRow(c, r)), CoordinateInt(c, r));
    }
  }
  // Points far outside the board or not numbers give cells, never undefined conversions.
  EXPECT_EQ(store.columnRowForPoint(MatchVec2(1e30f, 0.0f)).column, INT32_MAX);
  EXPECT_EQ(store.columnRowForPoint(MatchVec2(-1e30f, 0.0f)).column, INT32_MIN);
  EXPECT_EQ(store.columnRowForPoint(MatchVec2(std::nanf(""), 0.0f)).column, 0);

  // The centre must be set before initData, which computes the corner from it: 1 - 4 * 0.355 =
  // -0.42 and 2 - 2 * 0.355 = 1.29.
  store.CenterPos = MatchVec2(1.0f, 2.0f);
  makeBoard(4, 2);
  EXPECT_NEAR(store.LeftBottomPos.x, 1.0f - 0.71f * 2.0f, 1e-5f);
  EXPECT_NEAR(store.LeftBottomPos.y, 2.0f - 0.71f, 1e-5f);
}

TEST_F(MatchDataPoolTest, InitDataValidatesTheSizeBeforeAnyGrid) {
  for (auto [columns, rows] :
       std::vector<std::pair<int32_t, int32_t>>{{0, 9}, {9, 0}, {129, 9}, {9, -1}, {9, 129}}) {
    MatchDataPool::TotalNumColumns = columns;
    MatchDataPool::TotalNumRows = rows;
    EXPECT_THROW(store.initData(), std::invalid_argument) << columns << "x" << rows;
    // A refused size leaves the store without columns. The refused 0 and 129 and the accepted 1
    // and 128 put the limits of a side at 1 and 128.
    EXPECT_EQ(store.gridColumns(), 0);
  }
  makeBoard(128, 1);
  EXPECT_EQ(MatchDataPool::S_EndColumn, 127);
  EXPECT_EQ(MatchDataPool::S_EndRow, 0);
  EXPECT_EQ(MatchDataPool::MZ_EndColumn, 127);
  EXPECT_TRUE(store.isExistTile(127, 0));
}

TEST_F(MatchDataPoolTest, CheckedAccessorsThrowOffTheBoardAndSafeFormsAnswerNull) {
  makeBoard(3, 2);
  // The last cell is (2, 1), so (3, 0) and (0, 2) are the first cells past each edge. Plain forms
  // throw there; the Safe forms, and calls whose last flag is true, return null or 0 or ignore the
  // write.
  EXPECT_THROW(store.getMatchItem(3, 0), std::out_of_range);
  EXPECT_THROW(store.getTile(0, 2), std::out_of_range);
  EXPECT_THROW(store.getPieces(-1, 0), std::out_of_range);
  EXPECT_THROW(store.getMidOrderItem(5, 5, false), std::out_of_range);
  EXPECT_THROW(store.setMathTag(0, -1, 3, false), std::out_of_range);
  EXPECT_THROW(store.increaseStateAtColumnRow(9, 9, ChessBoardState_ForbidFill, 1), std::out_of_range);
  EXPECT_EQ(store.getMatchItemSafe(3, 0), nullptr);
  EXPECT_EQ(store.getTileSafe(0, 2), nullptr);
  EXPECT_EQ(store.getMidOrderItem(5, 5, true), nullptr);
  EXPECT_EQ(store.getFixedTypeItemSafe(-1, 0, Ele_Fence), nullptr);
  EXPECT_FALSE(store.deleteTile(3, 0));
  store.setMathTag(7, 7, 3, true);
  EXPECT_EQ(store.getMathTag(7, 7, true), 0);
  EXPECT_FALSE(store.isExistTile(-1, 0));
  EXPECT_FALSE(store.isMatchValidAtColumnRow(0, 2));

  // Static bounds changed for the next level do not let accessors reach past this level's grid.
  MatchDataPool::S_EndColumn = 10;
  // Column 5 is within the raised bound of 10 but past the 3 columns that were built, so the check
  // has to use the grid's own size.
  EXPECT_EQ(store.getMatchItemSafe(5, 0), nullptr);
  EXPECT_FALSE(store.isExistTile(5, 0));
}

TEST_F(MatchDataPoolTest, HolesTilesAndCellCounts) {
  makeBoard(9, 9);
  EXPECT_EQ(store.getTileCountInMatchZone(), 81);
  EXPECT_EQ(store.getMoveDirection(4, 4), CoordinateInt(0, -1));
  EXPECT_TRUE(store.deleteTile(4, 4));
  EXPECT_FALSE(store.isExistTile(4, 4));
  EXPECT_EQ(store.getMoveDirection(4, 4), CoordinateInt(0, 0));
  EXPECT_EQ(store.getTileCountInMatchZone(), 80);
  EXPECT_NE(store.getMatchItem(4, 4), nullptr);  // the cell stack stays
  EXPECT_EQ(store.getCellCountInMatchZone(), 81);

  MatchDataPool::MZ_StartRow = 6;
  MatchDataPool::MZ_EndRow = 14;
  int32_t column = 0;
  int32_t row = 0;
  // The zone is nine cells each way, so index 10 is one full line plus one. That gives column 1
  // and zone row 1, and adding the start row 6 gives board row 7.
  store.getColumnRowByCellIndexInMatchZone(10, column, row);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(row, 7);
}

TEST_F(MatchDataPoolTest, MatchZoneOverlapWithPlayedSubZones) {
  makeBoard(9, 15);
  store.addOverSizeSubZone(OverSizeSubZoneInfo(0, 8, 0, 8));
  store.addOverSizeSubZone(OverSizeSubZoneInfo(0, 8, 6, 14));
  // The zones share rows 6 to 8. With the second in focus, the last flag decides about shared
  // rows: row 7 counts with true and not with false, while row 10 counts both ways.
  store.changeFocusPoint(1);
  EXPECT_EQ(MatchDataPool::MZ_StartRow, 6);
  EXPECT_EQ(MatchDataPool::MZ_EndRow, 14);
  EXPECT_TRUE(store.isMatchZoneColumnRow(0, 7, true));
  EXPECT_FALSE(store.isMatchZoneColumnRow(0, 7, false));
  EXPECT_TRUE(store.isMatchZoneColumnRow(0, 10, true));
  EXPECT_TRUE(store.isMatchZoneColumnRow(0, 10, false));
  EXPECT_FALSE(store.isMatchZoneColumnRow(0, 5, true));
  EXPECT_FALSE(store.isExistTileMatchZone(0, 5));
  EXPECT_TRUE(store.isExistTileMatchZone(0, 5 + 1));
}

TEST_F(MatchDataPoolTest, ScreenRowCount) {
  MatchConfig::Cof_RowNum = 9;
  makeBoard(9, 11);
  EXPECT_EQ(store.getSingleChessboardRowNum(), 11);
  store.addOverSizeSubZone(OverSizeSubZoneInfo(0, 8, 0, 8));
  EXPECT_EQ(store.getSingleChessboardRowNum(), 9);
  store.clearOverSizeSubZone();
  store.IsWallSubZone = true;
  EXPECT_EQ(store.getSingleChessboardRowNum(), 9);
}

TEST_F(MatchDataPoolTest, ScratchTagsResetOnlyInTheMatchZone) {
  makeBoard(3, 3);
  store.setMathTag(0, 0, 5, false);
  store.setMathTag(2, 2, 6, true);
  MatchDataPool::MZ_StartRow = 1;
  store.resetMathTag();
  EXPECT_EQ(store.getMathTag(0, 0, false), 5);
  EXPECT_EQ(store.getMathTag(2, 2, false), 0);
}

TEST_F(MatchDataPoolTest, DeleteDataEmptiesTheGridsAndIsSafeTwice) {
  MatchDataPool fresh;
  fresh.deleteData();  // nothing to tear down
  testsupport::boardFromText(store, "AB\nC.");
  store.deleteData();
  // The checked accessors return null here instead of throwing, so the cells stay addressable
  // after the teardown and just hold nothing.
  EXPECT_EQ(store.getTile(0, 0), nullptr);
  EXPECT_EQ(store.getMatchItem(0, 0), nullptr);
  EXPECT_EQ(store.getPieces(0, 0), nullptr);
  EXPECT_FALSE(store.isHaveMiddleOrderItem(0, 0));
  EXPECT_FALSE(store.getExistStateAtColumnRow(0, 0, ChessBoardState_ForbidFill));
  store.deleteData();
}

TEST_F(MatchDataPoolTest, ASecondLevelStartsFromACleanStore) {
  testsupport::boardFromText(store, "AB\nCD");
  const uint64_t oldId = store.getPieces(0, 0)->ObjUUID();
  store.totalMoveLineList.push_back({CoordinateInt(0, 0)});
  store.addOverSizeSubZone(OverSizeSubZoneInfo(0, 1, 0, 1));
  testsupport::boardFromText(store, "...\n...");
  EXPECT_EQ(store.getPiecesWithID(oldId), nullptr);
  EXPECT_TRUE(store.recordEleByIdDic.empty());
  EXPECT_TRUE(store.recordElementMap.empty());
  EXPECT_TRUE(store.totalMoveLineList.empty());
  EXPECT_EQ(store.getOverSizeSubZoneCount(), 0);
  EXPECT_EQ(store.objPoolPieces.freeCount(), 200u);  // the old level's pieces went back
  EXPECT_EQ(testsupport::boardToText(store), "...\n...");
}

TEST_F(MatchDataPoolTest, BoardFromTextRoundTrips) {
  const std::string text = "A#>\n^oB\n..<";
  testsupport::boardFromText(store, text);
  EXPECT_EQ(MatchDataPool::TotalNumColumns, 3);
  EXPECT_EQ(MatchDataPool::TotalNumRows, 3);
  EXPECT_EQ(testsupport::boardToText(store), text);
  // Text lines run from the top row down, so of three lines the first is row 2 and the last is row
  // 0. That puts A at (0, 2), the hole # at (1, 2) and < at (2, 0).
  EXPECT_EQ(store.getPieces(0, 2)->PiecesType, PiecesType_A);
  EXPECT_FALSE(store.isExistTile(1, 2));
  EXPECT_EQ(store.getMoveDirection(2, 0), CoordinateInt(-1, 0));
  EXPECT_THROW(testsupport::boardFromText(store, "..\n."), std::invalid_argument);
  EXPECT_THROW(testsupport::boardFromText(store, "?"), std::invalid_argument);
}

}  // namespace
}  // namespace MatchThree
