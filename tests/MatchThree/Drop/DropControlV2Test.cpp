#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DropBoardFixture.h"
#include "MatchThree/Drop/DropControlV2.h"
#include "MatchThree/Model/Items/ItemGummy.h"
#include "MatchThree/Model/Items/ItemPiecesCreate.h"
#include "MatchThree/Model/Items/ItemTransmit.h"
#include "MatchThree/Model/MatchConfig.h"
#include "support/BoardInvariants.h"
#include "support/MessageRecorder.h"

namespace MatchThree {
namespace {

using DropControlV2Test = DropBoardFixture;

// Round numbers: one-unit cells, 0.1 s frames, start 1.5, +10 per second, at most 6 per second. The piece
// moves 0.25, 0.35, 0.45, 0.55, 0.6, 0.6 (2.8 in all) over frames 2 to 7 and is then 0.2 short of the
// bottom cell, inside the 0.4 x 0.6 arrival tolerance: it lands on frame 7.
TEST_F(DropControlV2Test, APieceFallsThreeCellsAcceleratingAndLandsOnTheFrameItsSpeedsGive) {
  MatchConfig::Cof_TileWidth = 1.0f;
  MatchConfig::Cof_TileHeight = 1.0f;
  MatchConfig::Cof_VerticalDropSpeedStart = 1.5f;
  MatchConfig::Cof_VerticalDropSpeedUp = 10.0f;
  MatchConfig::Cof_VerticalDropMaxSpeed = 6.0f;
  MatchConfig::Cof_Time_DropOverDelay = 0.25f;
  stepper = testsupport::FrameStepper(0.1f);
  board("A\n.\n.\n.");
  Pieces* piece = at(0, 3);
  testsupport::MessageRecorder recorder;

  const std::vector<float> speeds{1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.0f};
  for (std::size_t frame = 0; frame < speeds.size(); ++frame) {
    tick();
    ASSERT_EQ(piece->DropState(), DropState_Dropping) << "frame " << frame + 1;
    EXPECT_FLOAT_EQ(piece->MoveSpeed, speeds[frame]) << "frame " << frame + 1;
    EXPECT_FALSE(piece->MovedOverJust);
  }
  // The store holds the piece ahead of its drawn position: already at the bottom after frame 6.
  EXPECT_EQ(piece->getCell(), CoordinateInt(0, 0));
  EXPECT_NEAR(piece->CurrentPos.y, pool->pointForColumnRow(0, 3).y - 2.2f, 1e-4f);

  tick();
  EXPECT_EQ(piece->DropState(), DropState_None);
  EXPECT_TRUE(piece->MovedOverJust);
  EXPECT_EQ(piece->CurrentPos, pool->pointForColumnRow(0, 0));
  EXPECT_EQ(piece->LastMoveDirection(), CoordinateInt(0, -1));
  EXPECT_FLOAT_EQ(piece->ChainMatchWaitTime, 0.032f);
  EXPECT_EQ(recorder.fieldsOf(Msg_ItemDrop), std::vector<std::string>(7, "items=1"));

  // The settle wait runs its 0.25 s in three frames after the landing.
  for (int frame = 8; frame <= 9; ++frame) {
    tick();
    EXPECT_FALSE(piece->MovedOverJust);
    EXPECT_FALSE(drop->handleComplete()) << "frame " << frame;
  }
  tick();
  EXPECT_TRUE(drop->handleComplete());
  EXPECT_EQ(recorder.count(Msg_ItemDrop), 7);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(DropControlV2Test, APieceLeavingItsCellHoldsTheCellSoAColumnFallsOneAfterAnother) {
  board("A\nB\nC\n.");
  std::vector<int> started(3, 0);
  Pieces* column[3] = {at(0, 1), at(0, 2), at(0, 3)};
  for (int frame = 1; frame <= 12; ++frame) {
    tick();
    for (int k = 0; k < 3; ++k) {
      if (column[k]->IsJustStartedToMove) started[static_cast<std::size_t>(k)] = frame;
    }
  }
  // The 0.045 s hold is released when at most 0.005 s is left: three 1/60 s frames later.
  EXPECT_EQ(started, (std::vector<int>{1, 4, 7}));
  ASSERT_TRUE(settle());
  EXPECT_EQ(text(), ".\nA\nB\nC");
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(DropControlV2Test, AHeldCellIsNotFilledUntilItsLastHoldGoes) {
  board("A\n.");
  pool->increaseStateAtColumnRow(0, 0, ChessBoardState_ForbidFill, 1);
  pool->increaseStateAtColumnRow(0, 0, ChessBoardState_ForbidFill, 1);
  tick(30);
  EXPECT_EQ(at(0, 1)->DropState(), DropState_None);
  EXPECT_TRUE(drop->handleComplete());
  pool->decreaseStateAtColumnRow(0, 0, ChessBoardState_ForbidFill, 1);
  tick(30);
  EXPECT_NE(at(0, 1), nullptr);
  pool->decreaseStateAtColumnRow(0, 0, ChessBoardState_ForbidFill, 1);
  ASSERT_TRUE(settle());
  EXPECT_EQ(text(), ".\nA");
}

TEST_F(DropControlV2Test, TheGlobalDropLockHoldsEveryMoveAndKeepsTheControlBusy) {
  board("A\n.");
  pool->increaseGlobalDropLock();
  tick(10);
  EXPECT_EQ(at(0, 1)->DropState(), DropState_None);
  EXPECT_FALSE(drop->handleComplete());
  pool->decreaseGlobalDropLock();
  ASSERT_TRUE(settle());
  EXPECT_EQ(text(), ".\nA");
}

TEST_F(DropControlV2Test, ANewLevelForgetsTheFallsAndHoldsOfTheLastOne) {
  board("A\n.");
  tick();
  ASSERT_FALSE(drop->handleComplete());
  board("A\nB");
  EXPECT_TRUE(drop->recordMovingList.empty());
  EXPECT_TRUE(drop->movePosLockList.empty());
  EXPECT_TRUE(drop->handleComplete());
  tick();
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

// The same move line on a grid of another height lies on other grid cells.
TEST_F(DropControlV2Test, ALevelWithTheSameLinesOnAnotherGridFallsInItsOwnCells) {
  for (const char* level : {"#A\n#.", "##\n#A\n#.", "#A\n#."}) {
    SCOPED_TRACE(level);
    board(level);
    Pieces* piece = at(1, 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(at(1, 0), piece);
    EXPECT_EQ(at(1, 1), nullptr);
  }
}

// Two lines of one and two cells on the same grid both times, over other cells: the hole moves from the
// left column to the right one, so only the second board's lines lead the piece down.
TEST_F(DropControlV2Test, LinesBuiltAgainOnTheSameGridAreFollowedOverTheirNewCells) {
  board("A.\n#.");
  tick();
  ASSERT_EQ(pool->totalMoveLineList.size(), 2u);
  board("A.\n.#");
  ASSERT_EQ(pool->totalMoveLineList.size(), 2u);
  Pieces* piece = at(0, 1);
  ASSERT_TRUE(settle());
  EXPECT_EQ(at(0, 0), piece);
  EXPECT_EQ(at(0, 1), nullptr);
}

TEST_F(DropControlV2Test, ASpawnerFillsItsColumnAndHandsTheLeavingSpeedToTheNextPiece) {
  board("S\n.\n.");
  auto* spawner = dynamic_cast<ItemPiecesCreate*>(pool->getFixedTypeItem(0, 2, Ele_ItemExit));
  tick();
  Pieces* first = at(0, 2);
  ASSERT_NE(first, nullptr);
  // A new piece is seen entering from the cell above the spawner.
  EXPECT_EQ(first->CurrentPos, pool->pointForColumnRow(0, 3));
  EXPECT_FLOAT_EQ(first->MoveSpeed, MatchConfig::Cof_VerticalDropSpeedStart);

  float handedOver = 0.0f;
  Pieces* second = nullptr;
  for (int frame = 0; frame < 60 && second == nullptr; ++frame) {
    tick();
    if (spawner->InitMoveSpeed > 0.0f && handedOver == 0.0f) handedOver = spawner->InitMoveSpeed;
    Pieces* top = at(0, 2);
    if (top != nullptr && top != first && top->IsJustStartedToMove) second = top;
  }
  ASSERT_NE(second, nullptr);
  EXPECT_GT(handedOver, MatchConfig::Cof_VerticalDropSpeedStart);
  EXPECT_FLOAT_EQ(second->MoveSpeed, handedOver * 0.82f);

  ASSERT_TRUE(settle());
  EXPECT_NE(at(0, 0), nullptr);
  EXPECT_NE(at(0, 1), nullptr);
  EXPECT_NE(at(0, 2), nullptr);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  EXPECT_FALSE(drop->afterHandleComplete());
  EXPECT_EQ(spawner->InitMoveSpeed, 0.0f);
}

// Under the stone the only feeding neighbour is the upper left one: the upper right cell is a hole and
// the lower diagonals flow away from the empty cells.
TEST_F(DropControlV2Test, ACellUnderABlockerIsFilledDiagonallyFromAboveAndTheSliderGoesOnDown) {
  board(
      "AX#\n"
      "C.D\n"
      "E.F");
  Pieces* slider = at(0, 2);
  tick();
  EXPECT_EQ(slider->getCell(), CoordinateInt(1, 1));
  EXPECT_EQ(slider->MoveDirection(), CoordinateInt(1, -1));
  ASSERT_TRUE(settle());
  EXPECT_EQ(text(),
            "..#\n"
            "C.D\n"
            "EAF");
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(DropControlV2Test, APortalMovesAPieceToItsExitWhileACopySinksIntoTheEntrance) {
  // The exit at the bottom pairs itself with the first tiled cell above it.
  board("A\n.\n#\n.", [this] {
    pool->addItemToCBAndRecord(pool->makeItem<ItemTransmit>(0, 0, -1, -1, TransmitType_Out), 0, 0);
  });
  ASSERT_NE(pool->getFixedTypeItem(0, 2, Ele_Transmit_In), nullptr);
  Pieces* piece = at(0, 3);
  testsupport::MessageRecorder recorder;

  Pieces* copy = nullptr;
  for (int frame = 0; frame < 60 && copy == nullptr; ++frame) {
    tick();
    if (!pool->transmitCopyList.empty()) copy = dynamic_cast<Pieces*>(pool->transmitCopyList.front());
  }
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(recorder.fieldsOf(Msg_TransmitStart), std::vector<std::string>{"(0,2)->(0,0)"});
  // The piece comes out one cell above the exit; the copy starts on the entrance, bound for the hole.
  EXPECT_EQ(piece->getCell(), CoordinateInt(0, 0));
  EXPECT_EQ(piece->CurrentPos, pool->pointForColumnRow(0, 1));
  EXPECT_EQ(copy->MirroringItem, piece);
  EXPECT_EQ(copy->PiecesType, PiecesType_A);
  EXPECT_EQ(copy->getCell(), CoordinateInt(0, 1));
  EXPECT_EQ(copy->CurrentPos, pool->pointForColumnRow(0, 2));
  const uint64_t copyId = copy->ObjUUID();

  tick();
  // The copy mirrors the piece: as far above the hole as the piece is above its exit.
  const float pieceLeft = piece->CurrentPos.y - pool->pointForColumnRow(0, 0).y;
  EXPECT_NEAR(copy->CurrentPos.y - pool->pointForColumnRow(0, 1).y, pieceLeft, 1e-5f);
  EXPECT_EQ(recorder.fieldsOf(Msg_ItemDrop).back(), "items=2");

  ASSERT_TRUE(settle());
  EXPECT_TRUE(pool->transmitCopyList.empty());
  EXPECT_EQ(recorder.fieldsOf(Msg_TransmitOver), std::vector<std::string>{"id=" + std::to_string(copyId)});
  EXPECT_EQ(text(), ".\n.\n#\nA");
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(DropControlV2Test, AnExitAboveItsEntranceIsNotFedRoundTheLoopButByItsSpawner) {
  // Items falling from the exit at the top reach the entrance again: passing them back up through the
  // portal would keep them circling for ever.
  struct Case {
    const char* board;
    CoordinateInt exit, entrance;
  };
  const Case cases[] = {
      {"S\nA\nB\nX", CoordinateInt(0, 3), CoordinateInt(0, 1)},
      // The way back runs through a slant past the stones.
      {"SX\nAX\nB.\nC.", CoordinateInt(0, 3), CoordinateInt(1, 0)},
  };
  for (const Case& c : cases) {
    board(c.board, [this, &c] {
      pool->addItemToCBAndRecord(pool->makeItem<ItemTransmit>(c.exit.column, c.exit.row, c.entrance.column,
                                                              c.entrance.row, TransmitType_Out),
                                 c.exit.column, c.exit.row);
      pool->addItemToCBAndRecord(pool->makeItem<ItemTransmit>(c.entrance.column, c.entrance.row,
                                                              c.exit.column, c.exit.row, TransmitType_In),
                                 c.entrance.column, c.entrance.row);
    });
    testsupport::MessageRecorder recorder;
    ASSERT_TRUE(settle()) << c.board;
    EXPECT_EQ(recorder.count(Msg_TransmitStart), 0) << c.board;
    for (int32_t column = 0; column < pool->gridColumns(); ++column) {
      for (int32_t row = 0; row < pool->gridRows(); ++row) {
        EXPECT_NE(pool->getMidOrderItem(column, row, true), nullptr)
            << c.board << " at " << column << "," << row;
      }
    }
    EXPECT_TRUE(testsupport::isSettledBoard(*pool)) << c.board;
  }
}

TEST_F(DropControlV2Test, AGummyPackageFallsAsOneBlockOnlyWhenEveryCellUnderItIsOpen) {
  struct Case {
    const char* board;
    int32_t restingRow;
  };
  for (const Case& c : {Case{"..\n..\n..", 0}, Case{"..\n.X\n..", 2}}) {
    board(c.board);
    ItemBase* root = pool->createElement(0, 2, Ele_GummyPackage, 1, Place_Horizontal, 0, 0, 0);
    pool->addItemToCBAndRecord(root, 0, 2);
    ASSERT_TRUE(settle()) << c.board;
    auto* package = dynamic_cast<ItemGummyPackage*>(root);
    EXPECT_EQ(package->getCell(), CoordinateInt(0, c.restingRow)) << c.board;
    ItemMultiLink* part = package->getLinkedObject().front();
    EXPECT_EQ(part->getCell(), CoordinateInt(1, c.restingRow)) << c.board;
    EXPECT_EQ(pool->getMidOrderItem(1, c.restingRow, true), part) << c.board;
    EXPECT_EQ(package->CurrentPos, pool->pointForColumnRow(0, c.restingRow)) << c.board;
    EXPECT_TRUE(testsupport::isSettledBoard(*pool)) << c.board;
  }
}

TEST_F(DropControlV2Test, AnIceCubeBearFallsAsOneBlockOnlyWhenBothCellsUnderItAreOpen) {
  struct Case {
    const char* board;
    int32_t restingRow;
    // A cell of the bear sealed by honey, or none.
    CoordinateInt honey;
  };
  const Case cases[] = {{"..\n..\n..\n..", 0, CoordinateInt(-1, -1)},
                        {"..\n..\n.X\n..", 2, CoordinateInt(-1, -1)},
                        // Sealed at one cell, the whole bear stays.
                        {"..\n..\n..\n..", 2, CoordinateInt(1, 3)},
                        {"..\n..\n..\n..", 2, CoordinateInt(1, 2)}};
  for (const Case& c : cases) {
    board(c.board);
    ItemBase* root = pool->createElement(0, 2, Ele_IceCubeBear, 2, 0, 0, 0, 0);
    ASSERT_TRUE(pool->addItemToCBAndRecord(root, 0, 2)) << c.board;
    if (!c.honey.isNull()) {
      pool->createElementAddToCBAndRecord(c.honey.column, c.honey.row, Ele_Honey, 1, 0, 0, 0, 0);
    }
    ASSERT_TRUE(settle()) << c.board;
    auto* bear = dynamic_cast<ItemMultiLink*>(root);
    EXPECT_EQ(bear->getCell(), CoordinateInt(0, c.restingRow)) << c.board;
    for (ItemMultiLink* part : bear->getAllObject()) {
      EXPECT_EQ(part->getCell(), CoordinateInt(0, c.restingRow) + part->OffsetCell) << c.board;
      EXPECT_EQ(pool->getMidOrderItem(part->Column, part->Row, true), part) << c.board;
    }
    EXPECT_TRUE(testsupport::isSettledBoard(*pool)) << c.board;
  }
}

}  // namespace
}  // namespace MatchThree
