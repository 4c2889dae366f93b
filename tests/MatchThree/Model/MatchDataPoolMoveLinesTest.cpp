/*
 * Checks how MatchDataPool turns a board of tile directions, holes, portals and road ends into
 * move lines, and also covers its sub-zones, neighbour lists, fences and coordinate helpers. The
 * move-line tests follow one order: write the board as text, add items, call initGameStart, then
 * read the lines, the tile fields and the lookup results. In board text the last row is row 0, and
 * a move line is listed from its end cell upstream to its start. Each test gets a fresh store, but
 * the match zone and board size are static members of MatchDataPool, so changes to them reach
 * beyond one store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "MatchThree/Model/Items/ItemCellFeatures.h"
#include "MatchThree/Model/Items/ItemRoadFinal.h"
#include "MatchThree/Model/Items/ItemTransmit.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "support/BoardFromText.h"
#include "support/RandomMoveLineBoard.h"

namespace MatchThree {
namespace {

using Line = std::vector<CoordinateInt>;
using Lines = std::vector<Line>;

class MatchDataPoolMoveLinesTest : public ::testing::Test {
 protected:
  // Declared before store, so it is constructed first and destroyed last, around the whole life of
  // the store. Tests below write statics such as MZ_EndRow and TotalNumRows, so keep this order.
  testsupport::ScopedStoreStatics statics;

  // Must run before initGameStart, which does the pairing. A partner of (-1, -1) means the exit
  // has none yet. The pointer is returned so that a test can read the partner fields after pairing
  // has rewritten them.
  ItemTransmit* placeExit(CoordinateInt cell, CoordinateInt partner) {
    auto* exitItem =
        store.makeItem<ItemTransmit>(cell.column, cell.row, partner.column, partner.row, TransmitType_Out);
    store.addItemToCBAndRecord(exitItem, cell.column, cell.row);
    return exitItem;
  }

  MatchDataPool store;
};

// Rows run upwards, which matches the end-to-start order of a move line: column(1, 0, 2) is (1,
// 0), (1, 1), (1, 2), with the end at (1, 0).
Line column(int32_t c, int32_t fromRow, int32_t toRow) {
  Line line;
  for (int32_t r = fromRow; r <= toRow; ++r) line.emplace_back(c, r);
  return line;
}

TEST_F(MatchDataPoolMoveLinesTest, ThreeStraightLines) {
  testsupport::boardFromText(store, "...\n...\n...");
  store.initGameStart();
  // Final cells are listed column by column, and upwards within a column. Line indexes follow the
  // same order, which the belongLineIndexList checks below rely on.
  EXPECT_EQ(store.totalFinalPosList, (Line{{0, 0}, {1, 0}, {2, 0}}));
  EXPECT_EQ(store.totalMoveLineList, (Lines{column(0, 0, 2), column(1, 0, 2), column(2, 0, 2)}));
  for (int32_t c = 0; c < 3; ++c) {
    EXPECT_TRUE(store.isStartPosInMoveLine(c, 2));
    EXPECT_TRUE(store.isEndPosInMoveLine(c, 0));
    EXPECT_FALSE(store.isEndPosInMoveLine(c, 1));
    // TileNextPos runs with the flow, against the order in which the line is stored.
    EXPECT_EQ(store.getTile(c, 2)->TileNextPos, CoordinateInt(c, 1));
    EXPECT_EQ(store.getTile(c, 1)->belongLineIndexList, std::vector<int32_t>{c});
    EXPECT_EQ(store.getTile(c, 0)->belongLineIndexList, std::vector<int32_t>{c});
  }
  int32_t targetColumn = -1;
  int32_t targetRow = -1;
  // The target is one step downstream, not the line's end: (1, 2) gives (1, 1). The end cell (1,
  // 0) has no target, so the lookup returns false.
  EXPECT_TRUE(store.findTargetColumnRow(1, 2, targetColumn, targetRow));
  EXPECT_EQ(CoordinateInt(targetColumn, targetRow), CoordinateInt(1, 1));
  EXPECT_FALSE(store.findTargetColumnRow(1, 0, targetColumn, targetRow));
  EXPECT_FALSE(store.isStartPosInMoveLine(-1, 0));
}

// The hole at (1, 1) cuts column 1 in two. (1, 2) can no longer flow down, so it becomes a final
// cell and a line of one cell, which is both start and end.
TEST_F(MatchDataPoolMoveLinesTest, AHoleSplitsALine) {
  testsupport::boardFromText(store, "...\n.#.\n...");
  store.initGameStart();
  EXPECT_EQ(store.totalFinalPosList, (Line{{0, 0}, {1, 0}, {1, 2}, {2, 0}}));
  EXPECT_EQ(store.totalMoveLineList, (Lines{column(0, 0, 2), {{1, 0}}, {{1, 2}}, column(2, 0, 2)}));
  EXPECT_TRUE(store.isStartPosInMoveLine(1, 2));
  EXPECT_TRUE(store.isEndPosInMoveLine(1, 2));
}

// (0, 1) points right and (1, 1) points left. Neither counts as a source of the other, as that
// would be a cycle with no end, so each forms its own line.
TEST_F(MatchDataPoolMoveLinesTest, TilesPointingAtEachOtherAreBothFinal) {
  testsupport::boardFromText(store, "><\n..");
  store.initGameStart();
  std::vector<CoordinateInt> sources;
  store.findSourceColumnRow(0, 1, sources);
  EXPECT_TRUE(sources.empty());
  store.findSourceColumnRow(1, 1, sources);
  EXPECT_TRUE(sources.empty());
  EXPECT_EQ(store.totalFinalPosList, (Line{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
  EXPECT_EQ(store.totalMoveLineList, (Lines{{{0, 0}}, {{0, 1}}, {{1, 0}}, {{1, 1}}}));

  // A tile without direction points at itself.
  testsupport::boardFromText(store, ".\no\n.");
  store.initGameStart();
  // (0, 1) takes tiles from (0, 2) but passes none on, so it is final and (0, 0) below it is left
  // as a line of its own.
  EXPECT_EQ(store.totalFinalPosList, (Line{{0, 0}, {0, 1}}));
  EXPECT_EQ(store.totalMoveLineList, (Lines{{{0, 0}}, {{0, 1}, {0, 2}}}));
}

TEST_F(MatchDataPoolMoveLinesTest, ASideTileFeedsTheNextColumn) {
  testsupport::boardFromText(store, ">..\n...\n...");
  store.initGameStart();
  // (0, 2) flows right into (1, 2) instead of down. Column 0's line therefore starts at (0, 1),
  // and column 1's line goes on past (1, 2), which stops being a start.
  EXPECT_EQ(store.totalMoveLineList,
            (Lines{column(0, 0, 1), {{1, 0}, {1, 1}, {1, 2}, {0, 2}}, column(2, 0, 2)}));
  EXPECT_TRUE(store.isStartPosInMoveLine(0, 1));
  EXPECT_TRUE(store.isStartPosInMoveLine(0, 2));
  EXPECT_FALSE(store.isStartPosInMoveLine(1, 2));
  EXPECT_EQ(store.getTile(0, 2)->TileNextPos, CoordinateInt(1, 2));
}

TEST_F(MatchDataPoolMoveLinesTest, AMergeGivesOneLinePerBranch) {
  // (1, 2) is fed from above and from both sides.
  testsupport::boardFromText(store, "#.#\n>.<\n...\n...");
  store.initGameStart();
  const Line prefix = column(1, 0, 2);
  Line fromAbove = prefix;
  fromAbove.emplace_back(1, 3);
  EXPECT_EQ(store.totalMoveLineList, (Lines{column(0, 0, 1),
                                            fromAbove,
                                            {{1, 0}, {1, 1}, {1, 2}, {0, 2}},
                                            {{1, 0}, {1, 1}, {1, 2}, {2, 2}},
                                            column(2, 0, 1)}));
  EXPECT_EQ(store.getTile(1, 2)->belongLineIndexList, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(store.getTile(1, 0)->belongLineIndexList, (std::vector<int32_t>{1, 2, 3}));

  std::vector<std::vector<CoordinateInt>> upstream;
  store.findSourceMoveLine(1, 1, upstream);
  // Upstream paths begin with the asked cell itself and leave out what lies below it, here (1, 0).
  EXPECT_EQ(upstream, (Lines{{{1, 1}, {1, 2}, {1, 3}}, {{1, 1}, {1, 2}, {0, 2}}, {{1, 1}, {1, 2}, {2, 2}}}));
  upstream.clear();
  // Narrowing the zone after initGameStart leaves the built lines alone but trims the upstream
  // answer: row 3 is now outside, so the first path loses (1, 3).
  MatchDataPool::MZ_EndRow = 2;
  store.findSourceMoveLine(1, 1, upstream);
  EXPECT_EQ(upstream.front(), (Line{{1, 1}, {1, 2}}));
}

TEST_F(MatchDataPoolMoveLinesTest, UpstreamStopsWhereTheLineLeavesTheMatchZone) {
  // Column 1's line climbs to row 3, turns left and comes down again to (0, 2).
  testsupport::boardFromText(store, ">..\n^..\n...\n...");
  store.initGameStart();
  ASSERT_EQ(store.totalMoveLineList[1], (Line{{1, 0}, {1, 1}, {1, 2}, {1, 3}, {0, 3}, {0, 2}}));
  MatchDataPool::MZ_EndRow = 2;
  std::vector<std::vector<CoordinateInt>> upstream;
  store.findSourceMoveLine(1, 1, upstream);
  // (0, 2) lies inside the zone again, but the path is cut at the first cell outside it, (1, 3),
  // and does not resume. Filtering out only the outside cells would wrongly leave (0, 2) in the
  // list.
  EXPECT_EQ(upstream, (Lines{{{1, 1}, {1, 2}}}));
}

TEST_F(MatchDataPoolMoveLinesTest, AnExitWithoutPartnerGetsAnEntranceAbove) {
  testsupport::boardFromText(store, ".....\n.....\n....#\n....#\n.....");
  ItemTransmit* exitItem = placeExit({4, 0}, {-1, -1});
  store.initGameStart();
  // The entrance goes to the nearest tiled cell above the exit. Rows 1 and 2 of column 4 are
  // holes, so it lands at (4, 3). Pairing writes both items and both tiles, so each side can find
  // the other.
  EXPECT_EQ(exitItem->PartnerColumn, 4);
  EXPECT_EQ(exitItem->PartnerRow, 3);
  auto* entrance = store.getItemWithType<ItemTransmit>(4, 3, Ele_Transmit_In);
  ASSERT_NE(entrance, nullptr);
  EXPECT_EQ(entrance->TransmitType, TransmitType_In);
  EXPECT_EQ(entrance->PartnerColumn, 4);
  EXPECT_EQ(entrance->PartnerRow, 0);
  EXPECT_EQ(store.getElementCount(Ele_Transmit_In), 1);
  EXPECT_TRUE(store.getTile(4, 0)->ExistTransmitOut);
  EXPECT_EQ(store.getTile(4, 0)->PartnerTransmitInPos, CoordinateInt(4, 3));
  EXPECT_TRUE(store.getTile(4, 3)->ExistTransmitIn);
  EXPECT_EQ(store.getTile(4, 3)->PartnerTransmitOutPos, CoordinateInt(4, 0));
  // The portal joins cells that do not touch: (4, 3) comes straight after (4, 0) in the line, and
  // its target below is (4, 0).
  EXPECT_EQ(store.totalMoveLineList.back(), (Line{{4, 0}, {4, 3}, {4, 4}}));
  EXPECT_TRUE(store.isExistTransmitOutAtColumnRow(4, 0));
  EXPECT_FALSE(store.isExistTransmitOutAtColumnRow(4, 3));

  int32_t targetColumn = -1;
  int32_t targetRow = -1;
  ASSERT_TRUE(store.findTargetColumnRow(4, 3, targetColumn, targetRow));
  EXPECT_EQ(CoordinateInt(targetColumn, targetRow), CoordinateInt(4, 0));
}

TEST_F(MatchDataPoolMoveLinesTest, AnExitWithNoTiledCellAboveStaysUnpaired) {
  testsupport::boardFromText(store, ".#\n.#\n..");
  ItemTransmit* exitItem = placeExit({1, 0}, {-1, -1});
  // An exit whose level partner is not a tiled cell is not paired either.
  ItemTransmit* badPartner = placeExit({0, 0}, {0, 7});
  // The two exits fail in different ways. Column 1 has only holes above (1, 0), so there is no
  // cell for an entrance. (0, 0) names row 7 on a board of three rows: its field keeps the 7, but
  // the tile is not marked as an exit, and column 0 still flows as usual.
  store.initGameStart();
  EXPECT_EQ(exitItem->PartnerColumn, -1);
  EXPECT_EQ(exitItem->PartnerRow, -1);
  EXPECT_EQ(store.getElementList(Ele_Transmit_In), nullptr);
  EXPECT_FALSE(store.getTile(1, 0)->ExistTransmitOut);
  EXPECT_FALSE(store.getTile(0, 0)->ExistTransmitOut);
  EXPECT_EQ(badPartner->PartnerRow, 7);
  EXPECT_EQ(store.totalMoveLineList, (Lines{column(0, 0, 2), {{1, 0}}}));
}

TEST_F(MatchDataPoolMoveLinesTest, APortalLoopEnds) {
  // The exit on top is fed by an entrance below it on the same line.
  testsupport::boardFromText(store, ".\n.\n.");
  placeExit({0, 2}, {0, 1});
  store.addItemToCBAndRecord(store.makeItem<ItemTransmit>(0, 1, 0, 2, TransmitType_In), 0, 1);
  store.initGameStart();
  // Going upstream from (0, 0) gives (0, 1), then (0, 2), whose portal source is (0, 1) again. A
  // cell already on the line ends the walk; without that rule it would never finish.
  EXPECT_EQ(store.totalMoveLineList, (Lines{column(0, 0, 2)}));

  // A portal ring through two columns, with a branch feeding back into the loop.
  testsupport::boardFromText(store, "..\n..\n..");
  // The ring runs (0, 2), (0, 1), portal to (1, 2), (1, 1), (1, 0), portal back to (0, 2). Only
  // (0, 0) lies outside it. The exact lines are left open here: there must be some, and none may
  // hold a cell twice.
  placeExit({0, 2}, {1, 0});
  placeExit({1, 2}, {0, 1});
  store.addItemToCBAndRecord(store.makeItem<ItemTransmit>(1, 0, 0, 2, TransmitType_In), 1, 0);
  store.addItemToCBAndRecord(store.makeItem<ItemTransmit>(0, 1, 1, 2, TransmitType_In), 0, 1);
  store.initGameStart();
  ASSERT_FALSE(store.totalMoveLineList.empty());
  for (const Line& line : store.totalMoveLineList) {
    for (std::size_t i = 0; i < line.size(); ++i) {
      for (std::size_t j = i + 1; j < line.size(); ++j) EXPECT_NE(line[i], line[j]);
    }
  }
}

// Every line is a path of feeding cells with no cell twice, and the next cells built from the lines lead
// every line cell to a line end without a cycle.
void expectSoundLines(const MatchDataPool& store) { EXPECT_EQ(testsupport::moveLineFault(store), ""); }

TEST_F(MatchDataPoolMoveLinesTest, AnEntrancePointingIntoItsOwnExitFeedsItOnce) {
  testsupport::boardFromText(store, "...\n>..\n...");
  placeExit({1, 0}, {-1, -1});  // its entrance comes at (1, 1), which also points down into it
  store.initGameStart();
  // (1, 1) reaches (1, 0) both by its own direction and through the portal, yet counts as one
  // source. Column 1 thus gives two lines, split at (1, 1) between (1, 2) above and (0, 1) at the
  // side, and not a doubled set.
  EXPECT_EQ(store.totalMoveLineList,
            (Lines{{{0, 0}}, {{1, 0}, {1, 1}, {1, 2}}, {{1, 0}, {1, 1}, {0, 1}, {0, 2}}, column(2, 0, 2)}));
  expectSoundLines(store);
  EXPECT_FALSE(store.isEndPosInMoveLine(0, 1));
  EXPECT_EQ(store.getTile(0, 1)->TileNextPos, CoordinateInt(1, 1));
  EXPECT_EQ(store.getTile(1, 1)->TileNextPos, CoordinateInt(1, 0));
  int32_t targetColumn = -1;
  int32_t targetRow = -1;
  ASSERT_TRUE(store.findTargetColumnRow(0, 1, targetColumn, targetRow));
  EXPECT_EQ(CoordinateInt(targetColumn, targetRow), CoordinateInt(1, 1));
}

TEST_F(MatchDataPoolMoveLinesTest, RandomBoardsGiveSoundLines) {
  // A road end that is also the entrance of a portal, and an entrance feeding two exits, once made the
  // next cells run round from (0, 5).
  testsupport::boardFromText(store,
                             "^.#.o..\n"
                             ">...>.#\n"
                             ".......\n"
                             "^.^<..>\n"
                             "^.#>.#.\n"
                             ".>#..<#\n"
                             ".^>#.o>\n");
  // By directions and portals alone the flow would go round: (0, 5), (1, 5), (1, 4), portal to (4,
  // 3), down to (4, 0), portal to (0, 5). The road end sits at (1, 4) inside that ring. The
  // entrance at (4, 0) names (0, 5) as its partner, but the exit at (1, 0) names (4, 0) as well.
  store.addItemToCBAndRecord(store.makeItem<ItemRoadFinal>(1, 4), 1, 4);
  testsupport::placePortalExit(store, {0, 5}, {4, 0});
  testsupport::placePortalEntrance(store, {4, 0}, {0, 5});
  testsupport::placePortalExit(store, {1, 0}, {4, 0});
  testsupport::placePortalExit(store, {4, 3}, {1, 4});
  testsupport::placePortalEntrance(store, {1, 4}, {4, 3});
  store.initGameStart();
  expectSoundLines(store);

  // More are run by the move-line benchmark.
  std::mt19937 random(20261227);
  for (int board = 0; board < 1500; ++board) {
    const std::string text = testsupport::randomMoveLineBoard(store, random);
    ASSERT_EQ(testsupport::moveLineFault(store), "") << text;
  }
}

TEST_F(MatchDataPoolMoveLinesTest, ARoadEndStopsTheLine) {
  testsupport::boardFromText(store, "...\n...\n...");
  store.addItemToCBAndRecord(store.makeItem<ItemRoadFinal>(1, 1), 1, 1);
  store.initGameStart();
  // The road end makes (1, 1) final although its tile points down at a tiled cell. (1, 0) loses
  // its source and becomes a line of one cell, and (1, 1) has no target even though a cell lies
  // below it.
  EXPECT_EQ(store.totalFinalPosList, (Line{{0, 0}, {1, 0}, {1, 1}, {2, 0}}));
  EXPECT_EQ(store.totalMoveLineList, (Lines{column(0, 0, 2), {{1, 0}}, column(1, 1, 2), column(2, 0, 2)}));
  int32_t targetColumn = -1;
  int32_t targetRow = -1;
  EXPECT_FALSE(store.findTargetColumnRow(1, 1, targetColumn, targetRow));
  EXPECT_EQ(targetColumn, -1);
}

TEST_F(MatchDataPoolMoveLinesTest, SubZones) {
  MatchDataPool::TotalNumColumns = 9;
  MatchDataPool::TotalNumRows = 15;
  store.initData();
  OverSizeSubZoneInfo first(0, 8, 0, 8);
  first.focusColumn = 4;
  first.focusRow = 4;
  OverSizeSubZoneInfo second(0, 8, 8, 16);
  // The 7 does not survive: adding the zone sets focusIndex to its position in the list, so it
  // reads back as 1 below.
  second.focusIndex = 7;
  second.focusColumn = 4;
  second.focusRow = 12;
  store.addOverSizeSubZone(first);
  store.addOverSizeSubZone(second);
  EXPECT_TRUE(store.isOverSizeChessboard());
  EXPECT_EQ(store.getOverSizeSubZoneInfo(1).focusIndex, 1);
  // An index outside the list, above or below, yields a zeroed zone instead of failing.
  EXPECT_EQ(store.getOverSizeSubZoneInfo(2).focusRow, 0);
  EXPECT_EQ(store.getOverSizeSubZoneInfo(-1).endRow, 0);
  // Starts with a stray entry to show that the call replaces the list's contents.
  std::vector<CoordinateInt> focus{{9, 9}};
  store.getOverSizeSubZoneFocusPosList(focus);
  EXPECT_EQ(focus, (Line{{4, 4}, {4, 12}}));

  const MatchVec2 centre = store.getOverSizeSubZoneCenterPos(0);
  const MatchVec2 middle = store.pointForColumnRow(4, 4);
  EXPECT_NEAR(centre.x, middle.x, 1e-5f);
  EXPECT_NEAR(centre.y, middle.y, 1e-5f);
  EXPECT_EQ(store.getOverSizeSubZoneCenterPos(5), MatchVec2(0.0f, 0.0f));

  store.changeFocusPoint(1);
  EXPECT_EQ(store.getCurrentFocusIndex(), 1);
  EXPECT_EQ(MatchDataPool::MZ_StartRow, 8);
  // The second zone reaches row 16, but the board has 15 rows, so the match zone is clamped to the
  // last row, 14.
  EXPECT_EQ(MatchDataPool::MZ_EndRow, 14);
  // Neither 2 nor -1 is a zone index, so both calls leave the focus at 1.
  store.changeFocusPoint(2);
  store.changeFocusPoint(-1);
  EXPECT_EQ(store.getCurrentFocusIndex(), 1);
  // This check uses the zone's own bounds and not the clamped match zone: row 16 is inside zone 1
  // although it is off the board.
  EXPECT_TRUE(store.isInFixedFocusZoneColumnRow(3, 16, 1));
  EXPECT_FALSE(store.isInFixedFocusZoneColumnRow(3, 3, 1));
  EXPECT_FALSE(store.isInFixedFocusZoneColumnRow(3, 3, 2));
  store.expandMatchZoneToWholeChessbard();
  EXPECT_EQ(MatchDataPool::MZ_StartRow, 0);
  EXPECT_EQ(MatchDataPool::MZ_EndRow, 14);
  // Widening the match zone to the whole board does not change which sub-zone has the focus.
  EXPECT_EQ(store.getCurrentFocusIndex(), 1);
  store.clearOverSizeSubZone();
  EXPECT_FALSE(store.isOverSizeChessboard());
}

TEST_F(MatchDataPoolMoveLinesTest, NeighboursInOrderAndInTheMatchZone) {
  testsupport::boardFromText(store, "....\n....\n....\n....");
  std::vector<CoordinateInt> got;
  store.getSingleRoundPos({0, 0}, got, true);
  // Neighbours come in the order above, below, left, right, and those off the board are skipped,
  // so the corner (0, 0) gives only (0, 1) and (1, 0).
  EXPECT_EQ(got, (Line{{0, 1}, {1, 0}}));
  got.clear();
  store.getSingleRoundPos({1, 1}, got, false);
  EXPECT_EQ(got, (Line{{1, 2}, {1, 0}, {0, 1}, {2, 1}}));
  got.clear();
  store.getSingleTopDownPos({1, 3}, got, false);
  // Neighbour calls append to the list, so this result joins the one before it. That is also why
  // the list is cleared between the other checks.
  store.getSingleLeftRightPos({3, 1}, got, false);
  EXPECT_EQ(got, (Line{{1, 2}, {2, 1}}));

  got.clear();
  store.getMultipleRoundPos({{1, 1}, {1, 2}}, got, false);
  // Neighbours are collected cell by cell in group order, leaving out the group's own cells: (1,
  // 1) skips (1, 2) above it, and (1, 2) skips (1, 1) below it.
  EXPECT_EQ(got, (Line{{1, 0}, {0, 1}, {2, 1}, {1, 3}, {0, 2}, {2, 2}}));
  // An L-shaped group: the cell beside both arms is listed once.
  got.clear();
  store.getMultipleRoundPos({{1, 1}, {1, 2}, {2, 1}}, got, false);
  // (2, 2) is right of (1, 2) and above (2, 1). It keeps the place where it was first met, before
  // (2, 0) and (3, 1).
  EXPECT_EQ(got, (Line{{1, 0}, {0, 1}, {1, 3}, {0, 2}, {2, 2}, {2, 0}, {3, 1}}));

  // The match zone limits neighbours as well as the board does: with column 1 as the last, (2, 1)
  // drops out.
  MatchDataPool::MZ_EndColumn = 1;
  got.clear();
  store.getSingleRoundPos({1, 1}, got, false);
  EXPECT_EQ(got, (Line{{1, 2}, {1, 0}, {0, 1}}));
}

TEST_F(MatchDataPoolMoveLinesTest, FencesBlockBothWays) {
  testsupport::boardFromText(store, ".....\n.....\n.....\n.....\n.....");
  // The fence is stored once, on the right side of (2, 2). Looking left from (3, 2) must find the
  // same item, so a lookup has to consider the cell on either side of an edge. Diagonal and zero
  // directions match no edge.
  store.addItemToCBAndRecord(store.makeItem<ItemFence>(2, 2, 1, CoordinateInt(1, 0)), 2, 2);
  EXPECT_TRUE(store.checkItemFenceExist(2, 2, {1, 0}));
  EXPECT_TRUE(store.checkItemFenceExist(3, 2, {-1, 0}));
  EXPECT_FALSE(store.checkItemFenceExist(2, 2, {-1, 0}));
  EXPECT_FALSE(store.checkItemFenceExist(2, 2, {1, 1}));
  EXPECT_FALSE(store.checkItemFenceExist(2, 2, {0, 0}));
  EXPECT_EQ(store.getItemFence(3, 2, {-1, 0}), store.getItemFence(2, 2, {1, 0}));

  // A fence hides a neighbour only when this switch is on and the call passes true as its last
  // argument. The two checks with four neighbours turn off one condition each.
  store.FenceBreakMatch = true;
  std::vector<CoordinateInt> got;
  store.getSingleRoundPos({2, 2}, got, true);
  EXPECT_EQ(got, (Line{{2, 3}, {2, 1}, {1, 2}}));
  got.clear();
  store.getSingleRoundPos({3, 2}, got, true);
  EXPECT_EQ(got, (Line{{3, 3}, {3, 1}, {4, 2}}));
  got.clear();
  store.getMultipleRoundPos({{3, 2}}, got, true);
  EXPECT_EQ(got, (Line{{3, 3}, {3, 1}, {4, 2}}));
  got.clear();
  store.getSingleRoundPos({2, 2}, got, false);
  EXPECT_EQ(got.size(), 4u);
  got.clear();
  store.FenceBreakMatch = false;
  store.getSingleRoundPos({2, 2}, got, true);
  EXPECT_EQ(got.size(), 4u);

  // A fence on the board's edge: the neighbour side is off the board and nothing throws.
  store.addItemToCBAndRecord(store.makeItem<ItemFence>(0, 0, 1, CoordinateInt(0, -1)), 0, 0);
  EXPECT_TRUE(store.checkItemFenceExist(0, 0, {0, -1}));
  // The asking cell itself may be off the board: (0, -1) looking up meets the fence stored on (0,
  // 0).
  EXPECT_TRUE(store.checkItemFenceExist(0, -1, {0, 1}));
  EXPECT_FALSE(store.checkItemFenceExist(-5, -5, {0, 1}));
}

TEST_F(MatchDataPoolMoveLinesTest, TwoCellRelations) {
  // The direction is the one from the first cell to the second, at whatever distance, provided
  // they share a row or column. Diagonal or equal cells give Direction_None.
  EXPECT_EQ(MatchDataPool::getDirectionWithTwoPos({2, 2}, {2, 5}), Direction_Top);
  EXPECT_EQ(MatchDataPool::getDirectionWithTwoPos({2, 2}, {2, 0}), Direction_Down);
  EXPECT_EQ(MatchDataPool::getDirectionWithTwoPos({2, 2}, {4, 2}), Direction_Right);
  EXPECT_EQ(MatchDataPool::getDirectionWithTwoPos({2, 2}, {1, 2}), Direction_Left);
  EXPECT_EQ(MatchDataPool::getDirectionWithTwoPos({2, 2}, {3, 3}), Direction_None);
  EXPECT_EQ(MatchDataPool::getDirectionWithTwoPos({2, 2}, {2, 2}), Direction_None);
  EXPECT_TRUE(MatchDataPool::checkTwoPosAdjacent({2, 2}, {2, 3}));
  EXPECT_FALSE(MatchDataPool::checkTwoPosAdjacent({2, 2}, {3, 3}));
  EXPECT_FALSE(MatchDataPool::checkTwoPosAdjacent({2, 2}, {2, 2}));
  // The distance does not fit in 32 bits. A wrapped subtraction, INT32_MIN - INT32_MAX, would come
  // out as 1 and make the two cells look adjacent.
  EXPECT_FALSE(MatchDataPool::checkTwoPosAdjacent(INT32_MIN, 0, INT32_MAX, 0));
}

TEST_F(MatchDataPoolMoveLinesTest, CoordinateLists) {
  std::vector<CoordinateInt> hold{{9, 9}};
  MatchDataPool::getBearBottomIceHoldPosList({1, 5}, 2, false, hold);
  // Cells run down from the given one, column after column. Size 2 with false covers 2 columns by
  // 4 rows; size 1 with true covers 2 columns by 1 row. Unlike the neighbour calls, this replaces
  // the list, so the stray (9, 9) is gone, and a negative size leaves it empty.
  EXPECT_EQ(hold, (Line{{1, 5}, {1, 4}, {1, 3}, {1, 2}, {2, 5}, {2, 4}, {2, 3}, {2, 2}}));
  MatchDataPool::getBearBottomIceHoldPosList({1, 5}, 1, true, hold);
  EXPECT_EQ(hold, (Line{{1, 5}, {2, 5}}));
  MatchDataPool::getBearBottomIceHoldPosList({1, 5}, -3, true, hold);
  EXPECT_TRUE(hold.empty());

  std::vector<CoordinateInt> operate{{1, 1}, {2, 2}, {1, 1}, {3, 3}};
  // Both copies of (1, 1) go, the unmatched (4, 4) has no effect, and the remaining cells keep
  // their order.
  MatchDataPool::removeSameCoordinate(operate, {{1, 1}, {4, 4}});
  EXPECT_EQ(operate, (Line{{2, 2}, {3, 3}}));
  EXPECT_TRUE(MatchDataPool::isContainCoordinate(operate, 3, 3));
  EXPECT_FALSE(MatchDataPool::isContainCoordinate(operate, {1, 1}));
}

}  // namespace
}  // namespace MatchThree
