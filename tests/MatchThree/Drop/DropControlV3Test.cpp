#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DropBoardFixture.h"
#include "MatchThree/Drop/DropControlV3.h"
#include "MatchThree/Model/BoardRecords.h"
#include "MatchThree/Model/Items/ItemGummy.h"
#include "MatchThree/Model/Items/ItemMultiLink.h"
#include "MatchThree/Model/Items/ItemPiecesCreate.h"
#include "MatchThree/Model/Items/ItemTransmit.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchTile.h"
#include "support/BoardInvariants.h"
#include "support/MessageRecorder.h"

namespace MatchThree {
namespace {

class DropControlV3Test : public DropBoardFixtureOf<DropControlV3, 3> {
 protected:
  JourneyState stateOf(ItemBase* item) {
    const ItemJourneyInfo* info = item->getJourneyInfo();
    return info == nullptr ? JourneyState_None : info->journeyState;
  }
  bool reserved(int32_t column, int32_t row) const {
    return pool->getTileSafe(column, row)->IsItemMoveDestination;
  }
  ItemPiecesCreate* spawner(int32_t column, int32_t row) const {
    return dynamic_cast<ItemPiecesCreate*>(pool->getFixedTypeItem(column, row, Ele_ItemExit));
  }
  // Round numbers: one-unit cells.
  void unitCells() {
    MatchConfig::Cof_TileWidth = 1.0f;
    MatchConfig::Cof_TileHeight = 1.0f;
  }
};

TEST_F(DropControlV3Test, PiecesOfAColumnReserveTheFreeCellsFromTheBottomUpAndTravelWithoutStopping) {
  board("B\nA\n.\n.\n.");
  Pieces* a = at(0, 3);
  Pieces* b = at(0, 4);
  tick();
  ASSERT_NE(a->getJourneyInfo(), nullptr);
  EXPECT_EQ(a->getJourneyInfo()->destinationCell, CoordinateInt(0, 0));
  EXPECT_EQ(a->getJourneyInfo()->stationCell, CoordinateInt(0, 2));
  EXPECT_EQ(b->getJourneyInfo()->destinationCell, CoordinateInt(0, 1));
  EXPECT_TRUE(reserved(0, 0));
  EXPECT_TRUE(reserved(0, 1));
  // A reserved cell never needs filling, so nothing else plans to land there.
  EXPECT_FALSE(drop->isNeedFillColumnRow(0, 0));
  EXPECT_TRUE(drop->isNeedFillColumnRow(0, 2));

  int landingsA = 0;
  int landingsB = 0;
  for (int frame = 0; frame < 600 && !drop->handleComplete(); ++frame) {
    tick();
    landingsA += a->MovedOverJust ? 1 : 0;
    landingsB += b->MovedOverJust ? 1 : 0;
  }
  ASSERT_TRUE(drop->handleComplete());
  EXPECT_EQ(landingsA, 1);
  EXPECT_EQ(landingsB, 1);
  EXPECT_EQ(text(), ".\n.\n.\nB\nA");
  EXPECT_EQ(a->CurrentPos, pool->pointForColumnRow(0, 0));
  EXPECT_EQ(stateOf(a), JourneyState_None);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

// The upper piece keeps up with the one below it while that one moves; a stone dropped into its way ends
// its journey where it stands, and the cell it had reserved is given back.
TEST_F(DropControlV3Test, APieceFollowsAMovingPieceButStopsBehindAnItemAtRest) {
  struct Case {
    const char* name;
    const char* board;
    bool stoneInTheWay;
    const char* settled;
    int32_t upperLandingRow;
  };
  for (const Case& c : {Case{"follow", "B\nA\n.\n.\n.", false, ".\n.\n.\nB\nA", 1},
                        Case{"stop", "B\n.\n.\n.\n.", true, ".\n.\nB\n.\n.", 2}}) {
    board(c.board);
    Pieces* upper = at(0, 4);
    tick();
    if (c.stoneInTheWay) pool->createElementAddToCBAndRecord(0, 1, Ele_HardStone, 1, 0, 0, 0, 0);
    int landings = 0;
    int32_t landedRow = -1;
    for (int frame = 0; frame < 600 && !drop->handleComplete(); ++frame) {
      tick();
      if (upper->MovedOverJust) {
        ++landings;
        if (landedRow < 0) landedRow = upper->Row;
      }
    }
    ASSERT_TRUE(drop->handleComplete()) << c.name;
    EXPECT_EQ(landings, 1) << c.name;
    EXPECT_EQ(landedRow, c.upperLandingRow) << c.name;
    if (c.stoneInTheWay) pool->deleteElement(pool->getMidOrderItem(0, 1, true), 3);
    EXPECT_EQ(text(), c.settled) << c.name;
    EXPECT_TRUE(testsupport::isSettledBoard(*pool)) << c.name;
  }
}

// A new piece is off the board until its drawn position is within 0.754 cells of the spawner cell or it has
// made more than three steps; then it takes the cell and goes on down without a stop.
TEST_F(DropControlV3Test, ANewPieceEntersTheSpawnerCellWhenCloseEnoughThenFallsOnToItsReservedCell) {
  unitCells();
  stepper = testsupport::FrameStepper(0.1f);
  MatchConfig::Cof_VerticalDropSpeedUp = 0.0f;
  struct Case {
    float speed;
    int stepsOffBoard;
  };
  for (const Case& c : {Case{3.0f, 1}, Case{0.1f, 4}}) {
    MatchConfig::Cof_VerticalDropSpeedStart = c.speed;
    MatchConfig::Cof_VerticalDropMaxSpeed = c.speed;
    board("S\n.\n.");
    tick();
    ASSERT_EQ(drop->newCreateNotAddToCBItemsDic.size(), 1u) << c.speed;
    ItemBase* item = drop->newCreateNotAddToCBItemsDic.begin()->first;
    EXPECT_EQ(pool->getMidOrderItem(0, 2, true), nullptr);
    EXPECT_TRUE(item->IsDropFromOut);
    EXPECT_EQ(item->MoveDirection(), CoordinateInt(0, -1));
    int steps = 0;
    while (pool->getMidOrderItem(0, 2, true) != item && steps < 50) {
      tick();
      ++steps;
    }
    EXPECT_EQ(steps, c.stepsOffBoard) << c.speed;
    EXPECT_TRUE(drop->newCreateNotAddToCBItemsDic.empty());
    // Room below was reserved by then: the journey reaches the bottom in one go.
    EXPECT_EQ(item->getJourneyInfo()->destinationCell, CoordinateInt(0, 0)) << c.speed;
    int landings = 0;
    for (int frame = 0; frame < 2000 && item->DropState() == DropState_Dropping; ++frame) {
      tick();
      landings += item->MovedOverJust ? 1 : 0;
    }
    EXPECT_EQ(item->getCell(), CoordinateInt(0, 0)) << c.speed;
    EXPECT_TRUE(item->MovedOverJust) << c.speed;
    ASSERT_TRUE(settle(4000)) << c.speed;
    EXPECT_TRUE(testsupport::isSettledBoard(*pool)) << c.speed;
  }
}

TEST_F(DropControlV3Test, AClosedSpawnerCreatesNothingUntilItOpens) {
  board("S\n.");
  spawner(0, 1)->CloseDrop = true;
  ASSERT_TRUE(settle());
  EXPECT_EQ(text(), ".\n.");
  spawner(0, 1)->CloseDrop = false;
  tick();
  ASSERT_TRUE(settle());
  EXPECT_NE(at(0, 0), nullptr);
  EXPECT_NE(at(0, 1), nullptr);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  EXPECT_FALSE(drop->afterHandleComplete());
  EXPECT_EQ(spawner(0, 1)->InitMoveSpeed, 0.0f);
}

TEST_F(DropControlV3Test, APieceMatchedOnItsWayLandsAtOnceUnreported) {
  board("A\n.\n.");
  Pieces* piece = at(0, 2);
  tick(3);
  ASSERT_EQ(stateOf(piece), JourneyState_Moving);
  testsupport::MessageRecorder recorder;
  piece->setMatchState(MatchState_Matching);
  tick();
  EXPECT_EQ(stateOf(piece), JourneyState_None);
  EXPECT_TRUE(drop->inJourneyItemList.empty());
  EXPECT_EQ(piece->DropState(), DropState_None);
  EXPECT_EQ(recorder.count(Msg_ItemDrop), 0);
  EXPECT_FALSE(reserved(0, 0));
  piece->setMatchState(MatchState_None);
  ASSERT_TRUE(settle());
  EXPECT_EQ(text(), ".\n.\nA");
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(DropControlV3Test, TheGlobalDropLockHoldsEveryJourneyAndKeepsTheControlBusy) {
  board("A\n.");
  pool->increaseGlobalDropLock();
  tick(10);
  EXPECT_TRUE(drop->inJourneyItemList.empty());
  EXPECT_FALSE(drop->handleComplete());
  pool->decreaseGlobalDropLock();
  ASSERT_TRUE(settle());
  EXPECT_EQ(text(), ".\nA");
}

TEST_F(DropControlV3Test, ANewLevelForgetsTheJourneysAndReservationsOfTheLastOne) {
  board("A\n.\n.");
  tick();
  ASSERT_FALSE(drop->inJourneyItemList.empty());
  board("A\nB");
  EXPECT_TRUE(drop->inJourneyItemList.empty());
  EXPECT_TRUE(drop->destinationPosDic.empty());
  EXPECT_TRUE(drop->handleComplete());
}

}  // namespace
}  // namespace MatchThree
