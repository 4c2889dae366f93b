/*
 * Drives a treasure map control by hand on a small scripted board, handing it broken bottles
 * directly and ticking it in quarter seconds instead of running a whole game. A bottle takes one
 * open cell of the first unfilled map in sort order; a map with no open cell left counts for the
 * mission, matches out over later updates and then leaves the pool, freeing its cells. The tests
 * follow that path through the filling order, the timing of the match-out, and cells shared with a
 * curtain. Maps have to be on the board before the control is made ready.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../Director/ScriptedBoardFixture.h"
#include "MatchThree/Elements/ItemCurtainControl.h"
#include "MatchThree/Elements/TreasureMapControl.h"
#include "MatchThree/Model/Items/ItemCellFeatures.h"
#include "MatchThree/Model/Items/ItemTreasureBottle.h"
#include "MatchThree/Model/Items/ItemTreasureMap.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/Pieces.h"
#include "support/BoardInvariants.h"
#include "support/FrameStepper.h"

namespace MatchThree {
namespace {

// Five columns by four rows, with row 3 as the first line of text. No two neighbours share a
// letter, so the pieces form no match of their own.
constexpr const char* kBoard =
    "ABCDA\n"
    "CDABC\n"
    "BCDAB\n"
    "DABCD\n";

class TreasureMapControlTest : public ScriptedBoardFixture {
 protected:
  // Both match times are 0.5, which is exactly two ticks of 0.25, so the countdowns reach zero
  // without rounding. The mission target of 9 is above the two maps that a test fills at most, so
  // progress can be read as a plain count.
  void SetUp() override {
    ScriptedBoardFixture::SetUp();
    MatchConfig::Cof_MatchTime_ItemTreasureMap = 0.5f;
    MatchConfig::Cof_MatchTime_ItemCurtain = 0.5f;
    board(kBoard);
    pool->missionTargetList[Mission_TreasureMap] = 9;
    pool->missionProgressList[Mission_TreasureMap] = 0;
  }
  // The given cell is the top left corner: the map reaches right by its width and down by its
  // height. Map (0, 2) of size 3 by 3 covers columns 0 to 2 and rows 2 to 0.
  ItemTreasureMap* map(int32_t column, int32_t row, int32_t sortId, int32_t width, int32_t height) {
    auto* made = pool->makeItem<ItemTreasureMap>(column, row, sortId, width, height);
    EXPECT_TRUE(pool->addItemToCBAndRecord(made, column, row));
    return made;
  }
  // A bottle that took its last hit.
  ItemTreasureBottle* brokenBottle() {
    auto* bottle = pool->makeItem<ItemTreasureBottle>(1);
    bottle->setItemLevel(0);
    return bottle;
  }
  // Call this after placing the maps the test starts with. The fixture owns the control, so the
  // returned reference holds until the next call replaces it.
  TreasureMapControl& maps() {
    control = std::make_unique<TreasureMapControl>(pool);
    control->initData();
    control->readyBeforeInitChessBoard();
    return *control;
  }
  int32_t mapsCounted() const { return pool->getFixedMissionProgressNum(Mission_TreasureMap); }
  // The invalid-match counters, top row first.
  std::vector<std::string> counters() const {
    // One digit per cell, with the loop bounds fixed to the size of kBoard. A digit above 1 means
    // that several items cover the cell.
    std::vector<std::string> rows;
    for (int32_t row = 3; row >= 0; --row) {
      std::string line;
      for (int32_t column = 0; column < 5; ++column)
        line += std::to_string(pool->getChessboardStatus(column, row)->invalidMatch);
      rows.push_back(line);
    }
    return rows;
  }

  std::unique_ptr<TreasureMapControl> control;
};

TEST_F(TreasureMapControlTest, BottlesFillRandomOpenCellsOfTheFirstMapBySortOrderAndAFullMapCounts) {
  // Recorded against their filling order: the sort decides.
  ItemTreasureMap* second = map(2, 3, 7, 1, 2);
  ItemTreasureMap* first = map(0, 3, 3, 2, 1);
  TreasureMapControl& c = maps();
  // The map with sort 3 now stands ahead of the one with sort 7, although it was recorded later.
  ASSERT_EQ(pool->getElementList(Ele_TreasureMap)->front(), first);

  // A bottle with a level left fills nothing; neither does an item of another kind.
  auto* whole = pool->makeItem<ItemTreasureBottle>(1);
  c.happenTreasureBottleMatch(whole);
  c.happenTreasureBottleMatch(nullptr);
  c.happenTreasureBottleMatch(at(0, 0));
  EXPECT_EQ(whole->CollectTargetMap, 0u);
  EXPECT_EQ(first->getCollectPosCount(), 2);

  struct Fill {
    const ItemTreasureMap* map;
    int32_t remain;
    int32_t counted;
  };
  // The first map has two cells, so its bottles leave 1 and then 0, and the mission rises to 1
  // only with the second. The next two bottles do the same for the other map. No update runs in
  // between: a map counts at the moment it is filled.
  const Fill fills[] = {{first, 1, 0}, {first, 0, 1}, {second, 1, 1}, {second, 0, 2}};
  for (const Fill& fill : fills) {
    // This must be a copy, because the call below removes the chosen cell from the map's own list.
    // The choice is random, so the test checks only that the cell was open before and is gone
    // after.
    const std::vector<CoordinateInt> open = fill.map->getCollectPos();
    ItemTreasureBottle* bottle = brokenBottle();
    c.happenTreasureBottleMatch(bottle);
    EXPECT_EQ(bottle->CollectTargetMap, fill.map->ObjUUID());
    EXPECT_NE(std::find(open.begin(), open.end(), bottle->CollectTargetPos), open.end());
    const std::vector<CoordinateInt>& left = fill.map->getCollectPos();
    EXPECT_EQ(std::find(left.begin(), left.end(), bottle->CollectTargetPos), left.end());
    EXPECT_EQ(bottle->TargetMapRemainCollectNum, fill.remain);
    EXPECT_EQ(fill.map->ItemLevel(), fill.remain);
    EXPECT_EQ(mapsCounted(), fill.counted);
  }

  // With every map full a bottle carries no target.
  ItemTreasureBottle* late = brokenBottle();
  c.happenTreasureBottleMatch(late);
  EXPECT_EQ(late->CollectTargetMap, 0u);
  EXPECT_EQ(late->TargetMapRemainCollectNum, 0);
  EXPECT_EQ(mapsCounted(), 2);
}

TEST_F(TreasureMapControlTest, AFullMapMatchesOutHoldingTheTurnAndOneTickMoreThenFreesItsCells) {
  ItemTreasureMap* only = map(1, 3, 1, 2, 2);
  TreasureMapControl& c = maps();
  EXPECT_FALSE(pool->isMatchValidAtColumnRow(2, 2));
  EXPECT_TRUE(c.handleComplete());
  // The presentation's signal ends only a matching map; unknown ids are ignored.
  c.completeTreasureMapDestroy(only->ObjUUID());
  c.completeTreasureMapDestroy(123456789);
  EXPECT_TRUE(only->isMatchStateNone());

  for (int32_t i = 0; i < 4; ++i) c.happenTreasureBottleMatch(brokenBottle());
  EXPECT_FALSE(c.handleComplete());  // full, not yet matching
  // The first update only starts the matching and loads the full 0.5. The next two take it to 0.25
  // and 0, the fourth removes the map, and the fifth lets the turn end.
  c.update(0.25f);
  EXPECT_EQ(only->MatchState(), MatchState_Matching);
  EXPECT_FLOAT_EQ(only->MatchProcessTime, 0.5f);
  c.update(0.25f);
  EXPECT_EQ(only->MatchState(), MatchState_Matching);
  c.update(0.25f);
  EXPECT_EQ(only->MatchState(), MatchState_MatchOver);
  EXPECT_FALSE(c.handleComplete());
  // A map that is over still blocks its cells; they are freed when the next update removes it.
  EXPECT_FALSE(pool->isMatchValidAtColumnRow(2, 2));
  c.update(0.25f);
  EXPECT_EQ(pool->getElementCount(Ele_TreasureMap), 0);
  EXPECT_EQ(pool->getFixedTypeItem(1, 3, Ele_TreasureMap), nullptr);
  EXPECT_EQ(pool->getElementById<ItemTreasureMap>(only->ObjUUID()), nullptr);
  EXPECT_EQ(counters(), (std::vector<std::string>{"00000", "00000", "00000", "00000"}));
  EXPECT_FALSE(c.handleComplete());  // one more tick for the presentation
  c.update(0.25f);
  EXPECT_TRUE(c.handleComplete());
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));

  // The signal cuts the matching short.
  ItemTreasureMap* next = map(0, 0, 2, 1, 1);
  // Filling the single cell directly, without a bottle, is enough: the update starts matching a
  // map that has no open cell.
  next->completeCollectPos(0);
  c.update(0.25f);
  ASSERT_EQ(next->MatchState(), MatchState_Matching);
  c.completeTreasureMapDestroy(next->ObjUUID());
  EXPECT_EQ(next->MatchState(), MatchState_MatchOver);
  EXPECT_FLOAT_EQ(next->MatchProcessTime, 0.0f);
}

TEST_F(TreasureMapControlTest, OverlappingCurtainAndMapKeepTheirCellsInvalidUntilBothAreGone) {
  auto* curtain = pool->makeItem<ItemCurtain>(2, 3, 3, 2, PiecesType_A, 1);
  ASSERT_TRUE(pool->addItemToCBAndRecord(curtain, 2, 3));
  ItemTreasureMap* only = map(0, 2, 1, 3, 3);
  ItemCurtainControl curtains(pool);
  curtains.readyBeforeInitChessBoard();
  TreasureMapControl& c = maps();
  // The curtain covers columns 2 to 4 of rows 3 and 2, the map columns 0 to 2 of rows 2 to 0. They
  // share only (2,2), which therefore counts 2.
  const std::vector<std::string> both{
      "00111",  // row 3
      "11211",  // row 2
      "11100",  // row 1
      "11100",  // row 0
  };
  EXPECT_EQ(counters(), both);
  // The settled-board check counts maps beside curtains.
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));

  // The map goes first: the cell both covered stays out of play.
  while (only->getCollectPosCount() > 0) c.happenTreasureBottleMatch(brokenBottle());
  testsupport::FrameStepper stepper(0.25f);
  // Only the map control is ticked here, so the curtain stays as it is.
  ASSERT_TRUE(stepper.runUntil([&] { return pool->getElementCount(Ele_TreasureMap) == 0; },
                               [&](float dt) { c.update(dt); }, 10));
  // Removing the map takes one off each of its cells instead of clearing them: (2,2) falls from 2
  // to 1 and stays blocked, while (1,2) falls to 0.
  EXPECT_EQ(counters(), (std::vector<std::string>{"00111", "00111", "00000", "00000"}));
  EXPECT_FALSE(pool->isMatchValidAtColumnRow(2, 2));
  EXPECT_TRUE(pool->isMatchValidAtColumnRow(1, 2));
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));

  // Then the curtain: every cell is free again.
  Pieces* red = pool->createPieces(0, 0, PiecesType_A, PiecesEffect_None, 1);
  // The curtain was made for this piece type with a count of 1, so a single collected piece
  // finishes it.
  curtains.completePiecesCollect(red);
  ASSERT_TRUE(stepper.runUntil([&] { return pool->getElementCount(Ele_Curtain) == 0; },
                               [&](float dt) { curtains.update(dt); }, 10));
  EXPECT_EQ(counters(), (std::vector<std::string>{"00000", "00000", "00000", "00000"}));
  EXPECT_TRUE(pool->isMatchValidAtColumnRow(2, 2));
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

}  // namespace
}  // namespace MatchThree
