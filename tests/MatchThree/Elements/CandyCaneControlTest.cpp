#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../Director/ScriptedBoardFixture.h"
#include "MatchThree/Elements/CandyCaneControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/Items/ItemCandyCane.h"
#include "MatchThree/Model/MatchConfig.h"
#include "support/BoardInvariants.h"
#include "support/LevelPlayFixture.h"

namespace MatchThree {
namespace {

// The machine sits at (0, 0); the empty tiles along the bottom row and at (0, 1) take canes.
constexpr const char* kCaneBoard =
    "ABCAB\n"
    ".CABC\n"
    "....A\n";

class CandyCaneControlTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    ScriptedBoardFixture::SetUp();
    board(kCaneBoard);
    MatchDataPool::setChessBoardSeed(3);
    control = std::make_unique<CandyCaneControl>(pool);
    control->reserveForLevel(15);
  }
  ItemCandyCaneMachine* machineAt(int32_t column, int32_t row) {
    ItemBase* item = pool->createElement(column, row, Ele_CandyCaneMachine, 1, 0, 0, 0, 0);
    pool->addItemToCBAndRecord(item, column, row);
    return static_cast<ItemCandyCaneMachine*>(item);
  }
  // One cane cell linked with two cells; a null link ends the cane.
  ItemCandyCane* caneAt(int32_t column, int32_t row, CoordinateInt a, CoordinateInt b) {
    auto code = [](CoordinateInt c) {
      return c.isNull() ? -1 : MatchDataPool::getEncodeColumnRow(c.column, c.row);
    };
    ItemBase* item = pool->createElement(column, row, Ele_CandyCane, 1, code(a), code(b), 0, 0);
    pool->addItemToCBAndRecord(item, column, row);
    return static_cast<ItemCandyCane*>(item);
  }
  // A machine with a three-cell cane to its right and a one-cell cane above it.
  void twoCanes() {
    machine = machineAt(0, 0);
    const CoordinateInt none(-1, -1);
    longCane = caneAt(1, 0, CoordinateInt(0, 0), CoordinateInt(2, 0));
    middle = caneAt(2, 0, CoordinateInt(1, 0), CoordinateInt(3, 0));
    farEnd = caneAt(3, 0, CoordinateInt(2, 0), none);
    shortCane = caneAt(0, 1, CoordinateInt(0, 0), none);
    control->readyBeforeInitChessBoard();
  }
  void tick(int32_t frames = 1) {
    for (int32_t i = 0; i < frames; ++i) {
      director->getMatchControl()->update(kDt);
      control->update(kDt);
    }
  }
  static MatchInfoDef hitWithId(uint64_t id) {
    MatchInfoDef info(MatchType_Normal);
    info.matchUUID = id;
    return info;
  }
  int32_t settleTicks(int32_t limit = 200) {
    int32_t n = 0;
    while (!control->handleComplete() && n < limit) {
      tick();
      ++n;
    }
    return n;
  }

  static constexpr float kDt = 1.0f / 64.0f;
  std::unique_ptr<CandyCaneControl> control;
  ItemCandyCaneMachine* machine = nullptr;
  ItemCandyCane* longCane = nullptr;
  ItemCandyCane* middle = nullptr;
  ItemCandyCane* farEnd = nullptr;
  ItemCandyCane* shortCane = nullptr;
};

TEST_F(CandyCaneControlTest, LinkingMakesOneRootPerCaneNextToTheMachine) {
  twoCanes();
  EXPECT_EQ(longCane->ItemLevel(), 3);
  EXPECT_EQ(longCane->RemainCount, 3);
  EXPECT_EQ(longCane->LinkedMachine, machine);
  EXPECT_EQ(longCane->getLinkedObject(), (std::vector<ItemMultiLink*>{middle, farEnd}));
  EXPECT_EQ(middle->getRootObject(), longCane);
  EXPECT_EQ(farEnd->DirectionType, Direction_Right);
  EXPECT_EQ(shortCane->ItemLevel(), 1);
  EXPECT_EQ(shortCane->DirectionType, Direction_Top);
  EXPECT_EQ(machine->TotalCandyCaneCount, 4);
  EXPECT_EQ(machine->RemainCandyCaneCount, 4);
  EXPECT_EQ(*pool->getElementList(Ele_CandyCane), (std::vector<ItemBase*>{shortCane, longCane}));
}

TEST_F(CandyCaneControlTest, MiswiredCanesEndWhereTheLinksStopMakingSense) {
  // One cane between two machines belongs to the first; a link to a far cell ends a cane.
  pool->moveItemToPending(pool->getPieces(4, 0));
  machine = machineAt(0, 0);
  ItemCandyCaneMachine* other = machineAt(4, 0);
  longCane = caneAt(1, 0, CoordinateInt(0, 0), CoordinateInt(2, 0));
  middle = caneAt(2, 0, CoordinateInt(1, 0), CoordinateInt(3, 0));
  farEnd = caneAt(3, 0, CoordinateInt(2, 0), CoordinateInt(4, 0));
  shortCane = caneAt(0, 1, CoordinateInt(0, 0), CoordinateInt(2, 2));
  control->readyBeforeInitChessBoard();
  EXPECT_EQ(longCane->ItemLevel(), 3);
  EXPECT_EQ(farEnd->getRootObject(), longCane);
  EXPECT_EQ(shortCane->ItemLevel(), 1);
  EXPECT_EQ(machine->TotalCandyCaneCount, 4);
  EXPECT_EQ(other->TotalCandyCaneCount, 0);
  EXPECT_EQ(pool->getElementCount(Ele_CandyCane), 2);

  // A hit on the second machine still reaches the cane next to it, through its root.
  ASSERT_TRUE(other->itemMatchDecreaseLevel(1, hitWithId(5)));
  tick();
  EXPECT_EQ(longCane->ItemLevel(), 2);
  EXPECT_EQ(farEnd->MatchState(), MatchState_Matching);
}

TEST_F(CandyCaneControlTest, AMachineSharingAnotherMachinesCaneLetsTheTurnSettleUntilTheCaneIsGone) {
  pool->moveItemToPending(pool->getPieces(4, 0));
  machine = machineAt(0, 0);
  ItemCandyCaneMachine* other = machineAt(4, 0);
  longCane = caneAt(1, 0, CoordinateInt(0, 0), CoordinateInt(2, 0));
  middle = caneAt(2, 0, CoordinateInt(1, 0), CoordinateInt(3, 0));
  farEnd = caneAt(3, 0, CoordinateInt(2, 0), CoordinateInt(4, 0));
  control->readyBeforeInitChessBoard();
  tick();
  EXPECT_TRUE(control->handleComplete()) << "the shared cane still stands: nothing is due";

  // Once the shared cell next to it is gone, the second machine has to throw and holds the turn till then.
  ASSERT_TRUE(other->itemMatchDecreaseLevel(1, hitWithId(5)));
  testsupport::MessageRecorder recorder;
  for (int32_t n = 0; n < 400 && recorder.count(Msg_CandyCaneMachineSpread) == 0; ++n) tick();
  settleTicks();
  EXPECT_TRUE(control->handleComplete());
  EXPECT_EQ(pool->getItemWithType<ItemCandyCane>(3, 0, Ele_CandyCane), nullptr);
  EXPECT_EQ(recorder.count(Msg_CandyCaneMachineSpread), 1);
  EXPECT_EQ(*pool->getElementList(Ele_CandyCaneMachine), std::vector<ItemBase*>{machine});
  EXPECT_EQ(longCane->ItemLevel(), 2);
}

TEST_F(CandyCaneControlTest, ACaneShortensCellByCellFromItsFarEnd) {
  twoCanes();
  testsupport::MessageRecorder recorder;
  const std::size_t scoresBefore = pool->scoreRecordList.size();
  for (uint64_t id = 1; id <= 3; ++id) EXPECT_TRUE(middle->itemMatchDecreaseLevel(1, hitWithId(id)));
  EXPECT_FALSE(farEnd->itemMatchDecreaseLevel(1, hitWithId(4))) << "nothing left to take";
  EXPECT_EQ(longCane->ItemLevel(), 0);

  tick();
  EXPECT_EQ(farEnd->MatchState(), MatchState_Matching);
  EXPECT_EQ(middle->MatchState(), MatchState_None);
  EXPECT_FALSE(control->handleComplete());
  // The next cell goes only once the horizontal show time is over.
  const int32_t show = static_cast<int32_t>(MatchConfig::Cof_MatchTime_ItemCandyCaneHor / kDt);
  tick(show - 1);
  EXPECT_EQ(middle->MatchState(), MatchState_None);
  tick(2);
  EXPECT_EQ(middle->MatchState(), MatchState_Matching);
  tick(show + 1);
  EXPECT_EQ(longCane->MatchState(), MatchState_Matching);
  EXPECT_EQ(recorder.count(Msg_CandyCaneShorten), 3);
  EXPECT_EQ(machine->RemainCandyCaneCount, 1);
  EXPECT_EQ(*pool->getElementList(Ele_CandyCane), (std::vector<ItemBase*>{shortCane}));
  // Every cell taken off scores once, shown on the machine.
  ASSERT_EQ(pool->scoreRecordList.size(), scoresBefore + 3);
  for (std::size_t i = scoresBefore; i < pool->scoreRecordList.size(); ++i) {
    const RecordScore& record = pool->scoreRecordList[i];
    EXPECT_EQ(CoordinateInt(record.column, record.row), CoordinateInt(0, 0));
    EXPECT_EQ(record.score, MatchConfig::Cof_Score_Common);
  }
}

TEST_F(CandyCaneControlTest, AHitOnTheMachineLowersExactlyOneCaneUnlessItReachedOneAlready) {
  twoCanes();
  ASSERT_TRUE(machine->itemMatchDecreaseLevel(1, hitWithId(10)));
  tick();
  EXPECT_EQ(longCane->ItemLevel() + shortCane->ItemLevel(), 3);
  EXPECT_TRUE(machine->matchRecordList.empty());

  // The same match struck the short cane directly: the machine does not pass it on.
  board(kCaneBoard);
  control = std::make_unique<CandyCaneControl>(pool);
  twoCanes();
  ASSERT_TRUE(shortCane->itemMatchDecreaseLevel(1, hitWithId(11)));
  ASSERT_TRUE(machine->itemMatchDecreaseLevel(1, hitWithId(11)));
  tick();
  EXPECT_EQ(longCane->ItemLevel(), 3);
  EXPECT_EQ(shortCane->ItemLevel(), 0);

  // A cane still shortening from an earlier hit is passed over while another stands idle.
  board(kCaneBoard);
  control = std::make_unique<CandyCaneControl>(pool);
  twoCanes();
  ASSERT_TRUE(longCane->itemMatchDecreaseLevel(1, hitWithId(12)));
  ASSERT_TRUE(machine->itemMatchDecreaseLevel(1, hitWithId(13)));
  tick();
  EXPECT_EQ(longCane->ItemLevel(), 2);
  EXPECT_EQ(shortCane->ItemLevel(), 0);
}

TEST_F(CandyCaneControlTest, AMachineWithoutCanesThrowsThreeJamAndGoes) {
  pool->missionTargetList[Mission_Jam] = 10;
  pool->missionProgressList[Mission_Jam] = 0;
  twoCanes();
  testsupport::MessageRecorder recorder;
  ASSERT_TRUE(longCane->itemMatchDecreaseLevel(1, hitWithId(1)));
  ASSERT_TRUE(longCane->itemMatchDecreaseLevel(1, hitWithId(2)));
  ASSERT_TRUE(longCane->itemMatchDecreaseLevel(1, hitWithId(3)));
  ASSERT_TRUE(shortCane->itemMatchDecreaseLevel(1, hitWithId(4)));
  tick();
  settleTicks();
  EXPECT_TRUE(control->handleComplete());
  ASSERT_EQ(recorder.count(Msg_CandyCaneMachineSpread), 1);
  EXPECT_EQ(pool->getElementCount(Ele_CandyCaneMachine), 0);
  EXPECT_EQ(pool->ExistJamNum, 3);
  EXPECT_EQ(pool->getElementCount(Ele_Jam), 3);
  EXPECT_EQ(pool->getFixedMissionProgressNum(Mission_Jam), 3);
  for (ItemBase* jam : *pool->getElementList(Ele_Jam)) EXPECT_FALSE(jam->isBeMatchLocked());
}

TEST_F(CandyCaneControlTest, AMachineOutsideTheMatchZoneNeitherThrowsNorHoldsTheTurn) {
  machine = machineAt(0, 0);
  control->readyBeforeInitChessBoard();
  // The match control takes off only what is matched inside the zone.
  MatchDataPool::MZ_StartRow = 1;
  tick(5);
  EXPECT_TRUE(control->handleComplete());
  EXPECT_EQ(pool->getElementCount(Ele_CandyCaneMachine), 1);
  EXPECT_EQ(machine->MatchState(), MatchState_None);
  MatchDataPool::MZ_StartRow = 0;
  tick();
  EXPECT_EQ(pool->getElementCount(Ele_CandyCaneMachine), 0);
  EXPECT_EQ(machine->MatchState(), MatchState_Matching);
}

TEST_F(CandyCaneControlTest, AMachineWithoutRoomLetsTheTurnEndAndThrowsOnceThereIsRoom) {
  board("AX\nXX\n");
  control = std::make_unique<CandyCaneControl>(pool);
  pool->moveItemToPending(pool->getPieces(0, 1));
  machine = machineAt(0, 1);
  control->readyBeforeInitChessBoard();
  tick(5);
  // No three free cells: the turn is not held for a throw that cannot come.
  EXPECT_TRUE(control->handleComplete());
  EXPECT_EQ(pool->getElementCount(Ele_CandyCaneMachine), 1);
  EXPECT_EQ(machine->MatchState(), MatchState_None);

  // The stones break and pieces fill their cells: the machine throws in a later turn.
  for (const CoordinateInt cell : {CoordinateInt(1, 1), CoordinateInt(0, 0), CoordinateInt(1, 0)}) {
    pool->deleteElement(pool->getMidOrderItem(cell.column, cell.row, true),
                        DelFromChessBoard | DelFromTypeRecord);
    pool->createPiecesAddToCBAndRecord(cell.column, cell.row, PiecesType_B, PiecesEffect_None, 1);
  }
  tick();
  EXPECT_FALSE(control->handleComplete());
  settleTicks();
  EXPECT_TRUE(control->handleComplete());
  EXPECT_EQ(pool->getElementCount(Ele_CandyCaneMachine), 0);
  EXPECT_EQ(pool->getElementCount(Ele_Jam), 3);
}

// Six by six, a machine in the bottom-left corner with a two-cell cane along the bottom row and a
// one-cell cane above it, spawners along the top row.
constexpr const char* kCaneLevel = R"({
  "eVersion": 5, "column": 6, "row": 6,
  "colorEnable": [1,1,1,1,0,0],
  "color": [
    [0,0,0,0,0,0,0,0,0,0,0,0], [0,0,0,0,0,0,0,0,0,0,0,0], [0,0,0,0,0,0,0,0,0,0,0,0],
    [0,0,0,0,0,0,0,0,0,0,0,0], [0,0,0,0,0,0,0,0,0,0,0,0], [0,0,0,0,0,0,0,0,0,0,0,0]],
  "element": [
    [[113,1],[114,1,0,12],[114,1,6,-1],[],[],[]],
    [[114,1,0,-1],[],[],[],[],[]],
    [[],[],[],[],[],[]], [[],[],[],[],[],[]], [[],[],[],[],[],[]],
    [[1,1],[1,1],[1,1],[1,1],[1,1],[1,1]]],
  "mission": [25,99],
  "missionLimit": [0,12,100,200,300]
})";

class CandyCaneLevelPlay : public testsupport::LevelPlayFixture {};

TEST_F(CandyCaneLevelPlay, TurnsSettleWhileTheCanesGoAndTheMachineThrowsJam) {
  play(kCaneLevel, 20261228);
  auto* machine = static_cast<ItemCandyCaneMachine*>(pool->getElementList(Ele_CandyCaneMachine)->front());
  EXPECT_EQ(machine->TotalCandyCaneCount, 3);
  // Strike the canes out of play so the machine's spread happens within the level's steps.
  for (ItemBase* root : std::vector<ItemBase*>(*pool->getElementList(Ele_CandyCane))) {
    for (uint64_t id = 900; id < 903; ++id) {
      MatchInfoDef hit(MatchType_Normal);
      hit.matchUUID = id;
      root->itemMatchDecreaseLevel(1, hit);
    }
  }
  playMoves(3);
  EXPECT_EQ(recorder.count(Msg_CandyCaneShorten), 3);
  EXPECT_EQ(recorder.count(Msg_CandyCaneMachineSpread), 1);
  EXPECT_GE(pool->ExistJamNum, 3);
  EXPECT_EQ(pool->getElementCount(Ele_CandyCaneMachine), 0);
}

}  // namespace
}  // namespace MatchThree
