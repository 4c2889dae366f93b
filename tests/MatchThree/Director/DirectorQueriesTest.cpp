/*
 * Checks the director's queries on levels loaded from text: cells on and off the board, mission
 * and zone counts, drops, and the lists kept by optional element controls. A test describes a
 * level in a LevelText, loads it through DirectorTest and questions the director it gets back.
 * That director is a singleton, so the test that loads several levels calls exitGame before
 * loading the next. Where there is nothing to report, the expected answers are null, false, zero
 * or an empty list, not a failure.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/OverSizeChessboardControl.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/Pieces.h"
#include "tests/MatchThree/Director/DirectorFixture.h"

namespace {

using namespace MatchThree;
using directortest::DirectorTest;
using directortest::LevelText;

TEST_F(DirectorTest, CellQueriesAnswerNoneOrZeroOffTheBoard) {
  LevelText level;
  // A chocolate stands in the middle so that the queries for Ele_Chocolate have something to find,
  // and a null answer must come from the cell being off the board.
  level.elements[{1, 1}] = "22,1";
  GameDirector* director = load(level);
  struct Cell {
    int column;
    int row;
  };
  // Valid columns and rows run from 0 to 2. The first four cells lie one step outside each edge,
  // and the last is far out on both axes.
  for (const Cell& cell : {Cell{-1, 0}, Cell{0, -1}, Cell{3, 0}, Cell{0, 3}, Cell{-5, 99}}) {
    SCOPED_TRACE(testing::Message() << cell.column << "," << cell.row);
    EXPECT_FALSE(director->isValidColumnRow(cell.column, cell.row));
    EXPECT_FALSE(director->tilesExistAtColumnRow(cell.column, cell.row));
    EXPECT_EQ(director->getMidItemAtColumnRow(cell.column, cell.row), nullptr);
    EXPECT_EQ(director->getPiecesAtColumnRow(cell.column, cell.row), nullptr);
    EXPECT_EQ(director->itemsAtColumnRow(cell.column, cell.row), nullptr);
    EXPECT_EQ(director->getClickRespondItemAtColumnRow(cell.column, cell.row), nullptr);
    EXPECT_EQ(director->getFixedElement(Ele_Chocolate, cell.column, cell.row), nullptr);
    EXPECT_FALSE(director->isExistFixedElement(Ele_Chocolate, cell.column, cell.row, 0));
    EXPECT_FALSE(director->isMatchZoneColumnRow(cell.column, cell.row));
    EXPECT_FALSE(director->isExistSwapEnablePieces(cell.column, cell.row));
    EXPECT_FALSE(director->isPiecesCouldDoubleClickMatch(cell.column, cell.row));
    EXPECT_EQ(director->getMoveDiretionAtTile(cell.column, cell.row), CoordinateInt(0, 0));
  }
}

TEST_F(DirectorTest, CellQueriesOnTheBoardForwardToTheStore) {
  LevelText level;
  level.elements[{1, 1}] = "22,1";
  level.elements[{2, 2}] = "2,1";  // a hole
  GameDirector* director = load(level);
  Pieces* pieces = director->getPiecesAtColumnRow(0, 0);
  ASSERT_NE(pieces, nullptr);
  // The level text gives the corner (0,0) colour 3 instead of the shifted pattern, which is why
  // type C is expected here.
  EXPECT_EQ(pieces->PiecesType, PiecesType_C);
  EXPECT_EQ(director->getPiecesWithID(pieces->ObjUUID()), pieces);
  EXPECT_EQ(director->itemsAtColumnRow(0, 0), director->getDataPool()->getMatchItem(0, 0));
  // The last argument is checked against the item's level: the chocolate was written as "22,1", so
  // 1 finds it and 2 does not.
  EXPECT_TRUE(director->isExistFixedElement(Ele_Chocolate, 1, 1, 1));
  EXPECT_FALSE(director->isExistFixedElement(Ele_Chocolate, 1, 1, 2));
  EXPECT_TRUE(director->isExistFixedElementWholeChessboard(Ele_Chocolate));
  EXPECT_FALSE(director->isExistFixedElementWholeChessboard(Ele_Egg));
  ASSERT_NE(director->getElementList(Ele_Chocolate), nullptr);
  EXPECT_EQ(director->getElementList(Ele_Chocolate)->size(), 1u);
  // A kind without any item answers null, not an empty list, so callers have to test the pointer
  // before using it.
  EXPECT_EQ(director->getElementList(Ele_Egg), nullptr);
  EXPECT_FALSE(director->tilesExistAtColumnRow(2, 2));
  // Nine cells less the hole at (2,2). The hole has no tile but still lies in the match zone, so
  // the two queries disagree about it on purpose.
  EXPECT_EQ(director->getCurChessboardTileCount(), 8);
  EXPECT_TRUE(director->isMatchZoneColumnRow(2, 2));
  EXPECT_EQ(director->getChessboardColumns(), 3);
  EXPECT_EQ(director->getChessboardRows(), 3);
  // Going to a point and back must return the same cell; this checks both conversions without
  // fixing any pixel size.
  const MatchVec2 centre = director->pointForColumnRow(1, 2);
  EXPECT_EQ(director->columnRowForPoint(centre), CoordinateInt(1, 2));
  // No gesture is accepted while the game waits to start.
  EXPECT_FALSE(director->isCurrrentSwapPiecesEnable());
  EXPECT_FALSE(director->checkPiecesCouldSwap(pieces));
}

TEST_F(DirectorTest, MissionAndZoneQueries) {
  GameDirector* director = load(LevelText{});
  EXPECT_EQ(director->getMissionRemain(), 0);
  EXPECT_EQ(director->getCurrentZoneMissionRemain(), 0);
  EXPECT_EQ(director->getCurrentZoneMissionTarget(), nullptr);
  EXPECT_EQ(director->getSpecifiedZoneMissionTarget(0), nullptr);
  EXPECT_FALSE(director->isOverSizeChessboard());
  EXPECT_FALSE(director->isLastWallSubZone());
  EXPECT_FALSE(director->isWallMission());
  EXPECT_TRUE(director->getOverSizeChessboardFocusData().empty());
  director->exitGame();

  LevelText level;
  level.extra = R"(,"mission":[1,10,2,4])";
  director = load(level);
  // The mission list holds pairs of type and target, here 10 for type 1 and 4 for type 2. With 3
  // already done, 10 - 3 + 4 = 11 remain.
  director->getDataPool()->missionProgressList[static_cast<MissionTypeEnum>(1)] = 3;
  EXPECT_EQ(director->getMissionRemain(), 11);
  director->exitGame();

  // Targets as large as a level text may give: the sums wrap, as the store's counters do.
  level.extra = R"(,"mission":[1,2147483647,2,2147483647])";
  level.rows = 14;
  level.elements[{0, 1}] = "107,1";  // a wall brings the multi-zone control
  director = load(level);
  // The sum is formed in unsigned arithmetic, where wrapping is defined: 4294967294, which becomes
  // -2 as an int32_t. Adding the two as signed values would be undefined behaviour.
  const int32_t wrapped = static_cast<int32_t>(2u * 2147483647u);
  EXPECT_EQ(director->getMissionRemain(), wrapped);
  OverSizeChessboardControl* zones = director->getOverSizeChessboardControl();
  ASSERT_NE(zones, nullptr);
  // The zone control has its own target list, filled by hand here so that its sum passes through
  // the same wrap as the whole level's.
  zones->currentTargetList[static_cast<MissionTypeEnum>(1)] = 2147483647;
  zones->currentTargetList[static_cast<MissionTypeEnum>(2)] = 2147483647;
  EXPECT_EQ(director->getCurrentZoneMissionRemain(), wrapped);
}

TEST_F(DirectorTest, DropAndListQueries) {
  LevelText level;
  level.extra = R"(,"fixedDropV5":{"2":[86,1,3]},"eleDrop":[{"t":23,"n":1,"ig":1,"xg":2,"ml":0}])";
  GameDirector* director = load(level);
  // The level names one element under each of the two drop keys, and the query has to look through
  // both of them.
  EXPECT_TRUE(director->isExistFixedElementDrop(Ele_GemPouch));
  EXPECT_TRUE(director->isExistFixedElementDrop(Ele_Lantern));
  EXPECT_FALSE(director->isExistFixedElementDrop(Ele_Chocolate));

  // The list starts with two entries, so an empty result proves that the call clears what it was
  // given even when there is nothing to add.
  std::vector<ItemBase*> boards{nullptr, nullptr};
  director->getTransBoardList(boards);
  EXPECT_TRUE(boards.empty());
}

TEST_F(DirectorTest, ElementControlQueriesAnswerNoneWithoutTheirControl) {
  // A plain level has none of the elements these lists are about. The list queries then answer
  // null, while the magnetic line query returns a count of 0 and leaves the caller's vector empty.
  GameDirector* director = load(LevelText{});
  EXPECT_EQ(director->getTwinBlackCandyList(), nullptr);
  EXPECT_EQ(director->getAllCupHolders(), nullptr);
  EXPECT_EQ(director->getAllConveyorBeltJam(), nullptr);
  EXPECT_EQ(director->getAllPackedJamJar(), nullptr);
  EXPECT_EQ(director->getAllItemSoil(), nullptr);
  std::vector<CoordinateInt> line;
  EXPECT_EQ(director->getMagneticLinePos(1, line), 0);
  EXPECT_TRUE(line.empty());
}

}  // namespace
