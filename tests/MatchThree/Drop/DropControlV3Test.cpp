#include <gtest/gtest.h>

#include <algorithm>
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
  // Cells where isDestinationPos, which the scans read from their own marks, differs from the
  // reservation map.
  std::vector<CoordinateInt> reservationMismatches() const {
    std::vector<CoordinateInt> wrong;
    for (int32_t column = 0; column < pool->gridColumns(); ++column) {
      for (int32_t row = 0; row < pool->gridRows(); ++row) {
        const bool* held = drop->destinationPosDic.tryGet(MatchDataPool::getEncodeColumnRow(column, row));
        if (drop->isDestinationPos(column, row) != (held != nullptr && *held))
          wrong.emplace_back(column, row);
      }
    }
    return wrong;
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
  testsupport::MessageRecorder recorder;
  tick();
  EXPECT_EQ(recorder.count(Msg_ItemDrop), 0) << "journeys only planned are not reported yet";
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

// A piece that catches up with the one ahead of it goes on at that one's speed, not its own.
TEST_F(DropControlV3Test, APieceCatchingUpTakesTheSpeedOfThePieceAhead) {
  board("B\nA\n.\n.\n.\n.");
  Pieces* lower = at(0, 4);
  Pieces* upper = at(0, 5);
  tick(2);
  ASSERT_EQ(stateOf(upper), JourneyState_Moving);
  // Beyond the top speed: on its own it would keep this speed all the way down.
  upper->MoveSpeed = 4.0f * MatchConfig::Cof_VerticalDropMaxSpeed;
  bool followed = false;
  for (int frame = 0; frame < 600 && stateOf(lower) == JourneyState_Moving; ++frame) {
    tick();
    followed = followed || (stateOf(upper) == JourneyState_Moving && upper->MoveSpeed == lower->MoveSpeed);
  }
  EXPECT_TRUE(followed);
  ASSERT_TRUE(settle());
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

// A journey planned for a piece that is being swapped when it would start is ended where the piece stands.
TEST_F(DropControlV3Test, APlannedJourneyOfAPieceInASwapEndsWhereItStands) {
  board("A\n.");
  Pieces* piece = at(0, 1);
  tick();
  ASSERT_EQ(stateOf(piece), JourneyState_Init);
  piece->BeInSwapping = true;
  tick();
  EXPECT_EQ(stateOf(piece), JourneyState_None);
  EXPECT_EQ(at(0, 1), piece);
  EXPECT_FALSE(reserved(0, 0));
  piece->BeInSwapping = false;
  ASSERT_TRUE(settle());
  EXPECT_EQ(text(), ".\nA");
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

// A piece leaving the spawner cell hands its speed on: the next new piece starts from that speed.
TEST_F(DropControlV3Test, APieceLeavingTheSpawnerCellHandsItsSpeedOnToTheNextNewPiece) {
  board("S\n.\n.\n.");
  ItemPiecesCreate* exit = spawner(0, 3);
  float handedOn = 0.0f;
  float secondStart = 0.0f;
  for (int frame = 0; frame < 600 && secondStart == 0.0f; ++frame) {
    tick();
    handedOn = std::max(handedOn, exit->InitMoveSpeed);
    if (handedOn > 0.0f && !drop->newCreateNotAddToCBItemsDic.empty()) {
      secondStart = drop->newCreateNotAddToCBItemsDic.begin()->first->MoveSpeed;
    }
  }
  EXPECT_GT(handedOn, MatchConfig::Cof_VerticalDropSpeedStart);
  EXPECT_NE(secondStart, MatchConfig::Cof_VerticalDropSpeedStart) << "it starts from the speed handed on";
  ASSERT_TRUE(settle());
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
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

// Diagonal fills: only into a gap straight journeys cannot reach, the upper right source first, one slide
// per stretch and update, and only coloured pieces. (The board text shows a stone 'X' as a bare tile.)
TEST_F(DropControlV3Test, AGapUnderABlockerIsFilledDiagonallyByAPieceFromTheUpperRightFirst) {
  struct Case {
    const char* name;
    const char* board;
    bool collectableUpRight;
    const char* settled;
  };
  for (const Case& c : {Case{"both sources", "BXA\nC.D", false, "B..\nCAD"},
                        Case{"upper left only", "BX#\nC.D", false, "..#\nCBD"},
                        Case{"a collectable never slides", "#X.\nC.D", true, "#..\nC.D"}}) {
    board(c.board, [this, &c] {
      if (c.collectableUpRight) pool->createElementAddToCBAndRecord(2, 1, Ele_CollectA, 1, 0, 0, 0, 0);
    });
    ASSERT_TRUE(settle()) << c.name;
    EXPECT_EQ(text(), c.settled) << c.name;
    if (c.collectableUpRight) {
      EXPECT_NE(pool->getMidOrderItem(2, 1, true), nullptr) << c.name;
    }
    EXPECT_TRUE(testsupport::isSettledBoard(*pool)) << c.name;
  }
}

// The highest cell of the gap is offered first; the piece that slid in then plans on down its new
// column, and the next piece slides in a later update.
TEST_F(DropControlV3Test, UnderABlockerTheHighestEmptyCellIsOfferedFirstAndThePieceGoesOnDown) {
  board(
      "XA\n"
      ".B\n"
      ".C\n"
      ".D");
  Pieces* a = at(1, 3);
  Pieces* b = at(1, 2);
  tick();
  ASSERT_NE(a->getJourneyInfo(), nullptr);
  EXPECT_EQ(a->getJourneyInfo()->stationCell, CoordinateInt(0, 2));
  EXPECT_EQ(b->getJourneyInfo(), nullptr);
  ASSERT_TRUE(settle());
  EXPECT_EQ(text(),
            "..\n"
            "..\n"
            "BC\n"
            "AD");
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

// After its slide the piece turns down from the centre of the cell it slid into.
TEST_F(DropControlV3Test, APieceTurnsFromTheCentreOfItsStation) {
  board(
      "XA\n"
      ".B\n"
      ".C\n"
      ".D");
  Pieces* a = at(1, 3);
  int downFrames = 0;
  for (int frame = 0; frame < 600 && !(downFrames > 0 && drop->handleComplete()); ++frame) {
    tick();
    if (a->DropState() == DropState_Dropping && a->MoveDirection() == CoordinateInt(0, -1)) {
      ++downFrames;
      EXPECT_FLOAT_EQ(a->CurrentPos.x, pool->pointForColumnRow(0, 0).x) << frame;
    }
  }
  EXPECT_GT(downFrames, 0);
  EXPECT_EQ(at(0, 0), a);
}

// A fence under an empty cell starts the stretch there: the cell is filled diagonally from above.
TEST_F(DropControlV3Test, AnEmptyCellOverAFenceIsFilledDiagonally) {
  board("XA\n.B\nCD", [this] { pool->createElementAddToCBAndRecord(0, 1, Ele_Fence, 1, 2, 0, 0, 0); });
  pool->ExistFenceThisRound = true;
  ASSERT_TRUE(settle());
  EXPECT_EQ(text(), "..\nAB\nCD");
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

// Only a piece already at its destination turns aside: one passing the gap on its way down goes on.
TEST_F(DropControlV3Test, APiecePassingAGapOnItsWayDownDoesNotSlideIntoIt) {
  board(
      "#A\n"
      "X.\n"
      "..\n"
      "B.\n"
      "C.");
  Pieces* a = at(1, 4);
  for (int frame = 0; frame < 600 && !(frame > 0 && drop->handleComplete()); ++frame) {
    tick();
    EXPECT_EQ(a->Column, 1) << frame;
  }
  ASSERT_TRUE(drop->handleComplete());
  EXPECT_EQ(at(1, 0), a);
  EXPECT_EQ(text(),
            "#.\n"
            "..\n"
            "..\n"
            "B.\n"
            "CA");
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

// A wide item stops straight falls through its cells only at rest over items that stay.
TEST_F(DropControlV3Test, AWideItemBlocksStraightFallsOnlyAtRestOverItemsThatStay) {
  struct Case {
    const char* name;
    bool travelling;
    bool matchingBelow;
    bool blocks;
  };
  for (const Case& c : {Case{"at rest", false, false, true}, Case{"on its way", true, false, false},
                        Case{"over a piece being matched", false, true, false}}) {
    ItemBase* bear = nullptr;
    board("..\n..\nAB", [&] {
      bear = pool->createElement(0, 1, Ele_IceCubeBear, 1, 0, 0, 0, 0);
      pool->addItemToCBAndRecord(bear, 0, 1);
    });
    ASSERT_NE(bear, nullptr) << c.name;
    if (c.travelling) {
      bear->updateNewJourneyInfo(CoordinateInt(0, 1), CoordinateInt(0, 0))->journeyState =
          JourneyState_Moving;
    }
    if (c.matchingBelow) at(1, 0)->setMatchState(MatchState_Matching);
    EXPECT_EQ(drop->isForbidStraightDrop(0, 1), c.blocks) << c.name;
    if (c.travelling) bear->getJourneyInfo()->reset();
    if (c.matchingBelow) at(1, 0)->setMatchState(MatchState_None);
  }
}

// The spawner under the stone reserves its own cell for the piece it makes, so A never slides there.
TEST_F(DropControlV3Test, ACellReservedForAJourneyIsNeverOfferedToASlide) {
  board("XA\nSB");
  Pieces* a = at(1, 1);
  tick();
  EXPECT_TRUE(reserved(0, 0));
  EXPECT_EQ(a->getJourneyInfo(), nullptr);
  ASSERT_TRUE(settle());
  EXPECT_EQ(at(1, 1), a);
  ASSERT_NE(at(0, 0), nullptr);
  EXPECT_NE(at(0, 0), a);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

// Multi-cell items travel as one block, and only when every cell under them is open.
TEST_F(DropControlV3Test, AMultiCellItemFallsAsOneBlockOnlyWhenEveryCellUnderItIsOpen) {
  struct Case {
    const char* name;
    MyElement element;
    int32_t place;
    const char* board;
    int32_t rootRow;
    int32_t restingRow;
  };
  for (const Case& c :
       {Case{"bear, both columns open", Ele_IceCubeBear, 0, "..\n..\n..\n..", 2, 0},
        Case{"bear, left column open", Ele_IceCubeBear, 0, "..\n..\n.X\n.X", 2, 2},
        Case{"vertical package", Ele_GummyPackage, Place_Vertical, "..\n..\n.D\n.E", 2, 0},
        Case{"horizontal package", Ele_GummyPackage, Place_Horizontal, "..\n..\n.X\n..", 3, 2}}) {
    ItemBase* root = nullptr;
    board(c.board, [&] {
      root = pool->createElement(0, c.rootRow, c.element, 1, c.place, 0, 0, 0);
      pool->addItemToCBAndRecord(root, 0, c.rootRow);
    });
    ASSERT_TRUE(settle()) << c.name;
    auto* multi = dynamic_cast<ItemMultiLink*>(root);
    ASSERT_NE(multi, nullptr) << c.name;
    EXPECT_EQ(root->getCell(), CoordinateInt(0, c.restingRow)) << c.name;
    EXPECT_EQ(root->CurrentPos, pool->pointForColumnRow(0, c.restingRow)) << c.name;
    for (ItemMultiLink* part : multi->getAllObject()) {
      const CoordinateInt cell = CoordinateInt(0, c.restingRow) + part->OffsetCell;
      EXPECT_EQ(part->getCell(), cell) << c.name;
      EXPECT_EQ(pool->getMidOrderItem(cell.column, cell.row, true), part) << c.name;
    }
    EXPECT_TRUE(testsupport::isSettledBoard(*pool)) << c.name;
  }
}

// The portal's exit stands three rows under its entry: the tile-less cells between carry the piece down.
TEST_F(DropControlV3Test, APieceOnAPortalEntryTravelsDownThroughTheCellsBetweenItsEnds) {
  board("A\n#\n#\n#\n.\n.", [this] {
    pool->addItemToCBAndRecord(pool->makeItem<ItemTransmit>(0, 1, -1, -1, TransmitType_Out), 0, 1);
  });
  ASSERT_NE(pool->getFixedTypeItem(0, 5, Ele_Transmit_In), nullptr);
  drop->readyBeforeInitChessBoard();
  for (int32_t row = 0; row < 6; ++row) {
    EXPECT_EQ(drop->isHoleCellCanIntoJourney(0, row), row >= 2 && row <= 4) << row;
  }
  Pieces* piece = at(0, 5);
  std::vector<int32_t> rows;
  for (int frame = 0; frame < 600 && (rows.empty() || !drop->handleComplete()); ++frame) {
    tick();
    if (rows.empty() || rows.back() != piece->Row) rows.push_back(piece->Row);
  }
  EXPECT_EQ(rows, (std::vector<int32_t>{5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(text(), ".\n#\n#\n#\n.\nA");
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

// A portal from (0, 6) down to (0, 2) over the hole cells 5 to 3, and three tiles under its exit.
constexpr const char* kPortalGapBoard = "A\n#\n#\n#\n.\n.\n.";

TEST_F(DropControlV3Test, APieceInAPortalGapWaitsThereWhenItsWayIsHeldAndGoesOnOnceThereIsRoom) {
  // The bottom cell is taken: the piece is bound for (0, 1).
  board("A\n#\n#\n#\n.\n.\nC", [this] {
    pool->addItemToCBAndRecord(pool->makeItem<ItemTransmit>(0, 2, -1, -1, TransmitType_Out), 0, 2);
  });
  Pieces* piece = at(0, 6);
  for (int frame = 0; frame < 600 && piece->Row != 3; ++frame) tick();
  ASSERT_EQ(piece->Row, 3);
  // An item at rest appears in the exit, in the piece's way, and cannot fall into the piece's reserved
  // cell.
  Pieces* blocker = pool->createPiecesAddToCBAndRecord(0, 2, PiecesType_B, PiecesEffect_None, 1);
  for (int frame = 0; frame < 600 && !drop->handleComplete(); ++frame) {
    tick();
    if (!pool->isExistTile(piece->Column, piece->Row)) {
      ASSERT_NE(stateOf(piece), JourneyState_None)
          << "at rest in (" << piece->Column << ", " << piece->Row << ")";
    }
  }
  ASSERT_TRUE(drop->handleComplete());
  EXPECT_EQ(at(0, 2), piece);
  EXPECT_EQ(at(0, 1), blocker);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(DropControlV3Test, AnItemLeftInAHoleCellAboveTheJourneyRangeIsStillPlannedOut) {
  board(kPortalGapBoard, [this] {
    pool->addItemToCBAndRecord(pool->makeItem<ItemTransmit>(0, 2, -1, -1, TransmitType_Out), 0, 2);
  });
  pool->deleteElement(at(0, 6), DelFromChessBoard | DelFromTypeRecord);
  Pieces* piece = pool->createPiecesAddToCBAndRecord(0, 4, PiecesType_B, PiecesEffect_None, 1);
  drop->setJourneyEndRange(0, 2);
  ASSERT_TRUE(settle());
  EXPECT_EQ(at(0, 0), piece);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(DropControlV3Test, APortalEntryLetsAnItemInOnlyWhileTheCellsBelowHaveRoom) {
  struct Case {
    const char* name;
    bool pieceLow;
    bool pieceHigh;
    bool swallowHigh;
    bool room;
  };
  for (const Case& c : {Case{"empty", false, false, false, true}, Case{"one taken", true, false, false, true},
                        Case{"both taken", true, true, false, false},
                        Case{"one taken, one about to be", true, false, true, false}}) {
    board("A\n#\n#\n.\n.");
    if (c.pieceLow) pool->createPiecesAddToCBAndRecord(0, 0, PiecesType_B, PiecesEffect_None, 1);
    if (c.pieceHigh) pool->createPiecesAddToCBAndRecord(0, 1, PiecesType_B, PiecesEffect_None, 1);
    if (c.swallowHigh) pool->increaseStateAtColumnRow(0, 1, ChessboardState_WaitSwallow, 1);
    EXPECT_EQ(drop->checkTransmitNeedMoreItemPass(0, 4, 0, 1), c.room) << c.name;
    if (c.swallowHigh) pool->decreaseStateAtColumnRow(0, 1, ChessboardState_WaitSwallow, 1);
  }
}

// Planning and refill keep inside the journey range.
TEST_F(DropControlV3Test, NothingOutsideTheJourneyRangeIsPlannedOrRefilled) {
  board("A\n.\n.");
  drop->setJourneyStartRange(0, 1);
  ASSERT_TRUE(settle());
  EXPECT_EQ(text(), ".\nA\n.");
  EXPECT_FALSE(drop->isInJourneyRange(0, 0));

  board("S\n.");
  drop->setJourneyEndRange(0, 0);
  ASSERT_TRUE(settle());
  EXPECT_EQ(text(), ".\n.");
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(DropControlV3Test, AWallSubZoneBoardStartsWithItsFirstZoneAsTheJourneyRange) {
  board("..\n..\n..");
  pool->IsWallSubZone = true;
  pool->addOverSizeSubZone(OverSizeSubZoneInfo(0, 1, 1, 2));
  drop->readyAfterInitChessBoard();
  EXPECT_EQ(drop->S_JourneyStartColumn, 0);
  EXPECT_EQ(drop->S_JourneyEndColumn, 1);
  EXPECT_EQ(drop->S_JourneyStartRow, 1);
  EXPECT_EQ(drop->S_JourneyEndRow, 2);
  pool->IsWallSubZone = false;
  pool->clearOverSizeSubZone();
}

// On a wall board a spawner makes nothing while an item falls towards it from above, even where nothing
// feeds its cell: here a stone holds the portal's entry and the item is already in the gap under it.
TEST_F(DropControlV3Test, OnAWallBoardASpawnerWaitsForTheItemsFallingFromAbove) {
  board("X\n#\n#\n#\nS\n.\n.", [this] {
    pool->addItemToCBAndRecord(pool->makeItem<ItemTransmit>(0, 2, -1, -1, TransmitType_Out), 0, 2);
  });
  Pieces* piece = pool->createPiecesAddToCBAndRecord(0, 4, PiecesType_B, PiecesEffect_None, 1);
  pool->IsWallSubZone = true;
  ItemPiecesCreate* exit = spawner(0, 2);
  ASSERT_NE(exit, nullptr);
  exit->CloseDrop = true;
  tick();
  exit->CloseDrop = false;
  for (int frame = 0; frame < 600 && piece->Row > 2; ++frame) {
    tick();
    if (piece->Row > 2) {
      EXPECT_TRUE(drop->newCreateNotAddToCBItemsDic.empty()) << frame;
    }
  }
  ASSERT_TRUE(settle());
  EXPECT_EQ(at(0, 0), piece);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  pool->IsWallSubZone = false;
}

TEST_F(DropControlV3Test, EndingAJourneyFromOutsideLandsTheItemAtTheNextLandingStep) {
  board("A\n.\n.\nB");
  drop->overItemJourney(nullptr);
  drop->overItemJourney(at(0, 0));
  EXPECT_EQ(at(0, 0)->getJourneyInfo(), nullptr);
  Pieces* piece = at(0, 3);
  tick(3);
  ASSERT_EQ(stateOf(piece), JourneyState_Moving);
  drop->overItemJourney(piece);
  tick();
  EXPECT_EQ(stateOf(piece), JourneyState_None);
  EXPECT_EQ(piece->DropState(), DropState_None);
  EXPECT_TRUE(piece->MovedOverJust);
  ASSERT_TRUE(settle());
  EXPECT_EQ(text(), ".\n.\nA\nB");
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  // An item at rest has no journey to end, even though it travelled before.
  drop->overItemJourney(piece);
  EXPECT_EQ(stateOf(piece), JourneyState_None);
  EXPECT_FALSE(drop->isNeedFillColumnRow(0, 1));
  ASSERT_TRUE(settle());
  EXPECT_EQ(text(), ".\n.\nA\nB");
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

// Another control destroys a travelling piece outright; the refill of the same update makes its next
// piece from that very object. The other piece's reservation stays, and the destroyed one's is given back.
TEST_F(DropControlV3Test, APieceDestroyedOnItsWayAndMadeAnewAtOnceLeavesEveryReservationRight) {
  board(
      "AS\n"
      ".B\n"
      "..\n"
      "..\n"
      "..");
  ItemPiecesCreate* exit = spawner(1, 4);
  exit->CloseDrop = true;
  Pieces* a = at(0, 4);
  Pieces* b = at(1, 3);
  tick(3);
  ASSERT_EQ(stateOf(a), JourneyState_Moving);
  ASSERT_EQ(stateOf(b), JourneyState_Moving);
  ASSERT_TRUE(reserved(0, 0));
  ASSERT_TRUE(reserved(1, 0));
  pool->deleteElement(b, DelFromChessBoard | DelFromTypeRecord);
  exit->CloseDrop = false;
  tick();
  ASSERT_EQ(drop->newCreateNotAddToCBItemsDic.size(), 1u);
  ASSERT_EQ(drop->newCreateNotAddToCBItemsDic.begin()->first, b);
  EXPECT_EQ(std::count(drop->inJourneyItemList.begin(), drop->inJourneyItemList.end(), b), 1);
  EXPECT_TRUE(reserved(0, 0));
  EXPECT_EQ(a->getJourneyInfo()->destinationCell, CoordinateInt(0, 0));
  EXPECT_TRUE(reservationMismatches().empty());
  ASSERT_TRUE(settle());
  EXPECT_TRUE(reservationMismatches().empty());
  EXPECT_EQ(at(0, 0), a);
  for (int32_t row = 0; row < 5; ++row) EXPECT_NE(at(1, row), nullptr) << row;
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

// Reservations are made, pushed down, given back at landing and, for a piece destroyed on its way, found
// orphaned and given back by cell: the scans' reading of them agrees with the map all along.
TEST_F(DropControlV3Test, TheScansReadEveryReservationAsTheMapHoldsIt) {
  board(
      "AS\n"
      "BB\n"
      ".A\n"
      "..\n"
      "..");
  ItemPiecesCreate* exit = spawner(1, 4);
  exit->CloseDrop = true;
  Pieces* falling = at(1, 2);
  tick(3);
  ASSERT_EQ(stateOf(falling), JourneyState_Moving);
  EXPECT_TRUE(reservationMismatches().empty());
  pool->deleteElement(falling, DelFromChessBoard | DelFromTypeRecord);
  for (int frame = 0; frame < 600 && !drop->handleComplete(); ++frame) {
    tick();
    EXPECT_TRUE(reservationMismatches().empty()) << frame;
  }
  ASSERT_TRUE(drop->handleComplete());
  EXPECT_TRUE(reservationMismatches().empty());
  EXPECT_FALSE(drop->isDestinationPos(1, 0));
  EXPECT_EQ(text(), "..\n..\n..\nA.\nBB");
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

// Journeys planned column after column are listed out of station-row order; the next update walks them
// by station row, ties in list order, whether it sorts by counting rows (its row counts kept for the
// level) or by merging.
TEST_F(DropControlV3Test, AnUpdateWalksTheJourneysByStationRowTiesInListOrder) {
  for (const bool counted : {false, true}) {
    board(
        "ABCA\n"
        "B.AB\n"
        ".C..\n"
        "A..C\n"
        "....\n"
        "....");
    drop->journeyRowStarts = {};
    if (counted) drop->reserveForLevel(24);
    tick();
    const std::vector<ItemBase*> listed = drop->inJourneyItemList;
    std::vector<int32_t> rows;
    for (ItemBase* item : listed) rows.push_back(item->getJourneyInfo()->stationCell.row);
    ASSERT_FALSE(std::is_sorted(rows.begin(), rows.end())) << counted;
    std::vector<std::size_t> order(listed.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return rows[a] < rows[b]; });
    tick();
    // Journeys only end or are added at the end in an update, so the ones still listed keep the order the
    // update walked them in.
    std::vector<ItemBase*> expected;
    for (std::size_t i : order) {
      if (std::count(drop->inJourneyItemList.begin(), drop->inJourneyItemList.end(), listed[i]) == 1)
        expected.push_back(listed[i]);
    }
    std::vector<ItemBase*> walked;
    for (ItemBase* item : drop->inJourneyItemList) {
      if (std::count(listed.begin(), listed.end(), item) == 1) walked.push_back(item);
    }
    EXPECT_EQ(walked, expected) << counted;
    ASSERT_TRUE(settle());
    EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  }
}

// The spawner cell is taken by an item at rest while a collectable from the spawner is still coming in:
// the collectable waits at the spawner and is the first thing it gives once the cell is free again.
TEST_F(DropControlV3Test, AnItemThatCouldNotEnterTheBoardComesBackFromItsSpawner) {
  board("S\n.\n.");
  ItemPiecesCreate* exit = spawner(0, 2);
  ItemBase* collectable = pool->createElement(0, 2, Ele_CollectA, 1, 0, 0, 0, 0);
  ASSERT_NE(collectable, nullptr);
  exit->addLastZoneNeedDropItems(collectable);
  tick();
  ASSERT_TRUE(drop->newCreateNotAddToCBItemsDic.contains(collectable));
  ItemBase* stone = pool->createElementAddToCBAndRecord(0, 2, Ele_HardStone, 1, 0, 0, 0, 0);
  ASSERT_TRUE(settle());
  EXPECT_EQ(pool->getElementCount(Ele_CollectA, false), 0);
  pool->deleteElement(stone, DelFromChessBoard | DelFromTypeRecord);
  ASSERT_TRUE(settle());
  EXPECT_EQ(pool->getMidOrderItem(0, 0, true), collectable);
  EXPECT_EQ(pool->getElementCount(Ele_CollectA, false), 1);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

// As the multi-zone control hands an item over: its journey ended, off the board, queued at a spawner.
// The refill brings it back with one new journey, and the reservation of the old one is given back.
TEST_F(DropControlV3Test, AnItemHandedOverToASpawnerIsPlannedOnceAndLeavesNoReservationBehind) {
  board("S\nA\n.\n.");
  ItemPiecesCreate* exit = spawner(0, 3);
  exit->CloseDrop = true;
  Pieces* piece = at(0, 2);
  tick(3);
  ASSERT_EQ(stateOf(piece), JourneyState_Moving);
  drop->overItemJourney(piece);
  ASSERT_TRUE(pool->getMatchItem(piece->Column, piece->Row)->removeItem(piece));
  exit->addLastZoneNeedDropItems(piece);
  exit->CloseDrop = false;
  tick();
  EXPECT_EQ(std::count(drop->inJourneyItemList.begin(), drop->inJourneyItemList.end(), piece), 1);
  EXPECT_EQ(piece->getJourneyInfo()->destinationCell, CoordinateInt(0, 3));
  ASSERT_TRUE(settle());
  EXPECT_EQ(at(0, 0), piece);
  EXPECT_NE(at(0, 3), nullptr);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

}  // namespace
}  // namespace MatchThree
