/*
 * Tests the two halves of a slot machine's life on scripted boards: mending, where a damaged
 * machine left alone returns to full level with another reward, and paying out, where a broken
 * machine sends three pieces to free cells and is matched out. The fixtures place machines, set
 * their level and hit count, and run frames on one control, while SlotMachineCapture records the
 * messages it posts. A last test plays real moves on a small level so that both controls act
 * inside whole turns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "../Director/ScriptedBoardFixture.h"
#include "MatchThree/Elements/SlotMachineResetControl.h"
#include "MatchThree/Elements/SlotMachineSpreadControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgDispatch.h"
#include "MatchThree/Messages/MsgElement.h"
#include "MatchThree/Model/Items/ItemSlotMachine.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/Pieces.h"
#include "StepChangeFixture.h"
#include "support/BoardInvariants.h"
#include "support/LevelPlayFixture.h"

namespace MatchThree {
namespace {

// Copies the machine and the item list of every slot-machine message.
class SlotMachineCapture : public MsgDispatchDelegate {
 public:
  // Listening lasts from construction to destruction, so a fixture that holds this as a member
  // also records what is posted during its SetUp.
  SlotMachineCapture() { MsgDispatch::getInstance()->registMsgReceive(this); }
  ~SlotMachineCapture() override { MsgDispatch::getInstance()->removeMsgReceive(this); }
  // The message type decides the cast, so the two must stay paired. The lists are copied during
  // delivery so that a test can still compare them after later frames.
  void receiveMsg(MsgDispatchType msg, MsgBase* data) override {
    if (msg == Msg_SlotMachineAutoChange) {
      changes.push_back(*static_cast<MsgSlotMachineAutoChange*>(data)->itemList);
    } else if (msg == Msg_SlotMachineSpread) {
      auto* spread = static_cast<MsgSlotMachineSpread*>(data);
      spreads.emplace_back(spread->targetItem, *spread->itemList);
    }
  }
  std::vector<std::vector<ItemBase*>> changes;
  std::vector<std::pair<ItemBase*, std::vector<ItemBase*>>> spreads;
};

// Nine by four, no pieces: room for six machines, two bands of three.
constexpr const char* kSixMachineBoard =
    ".........\n"
    ".........\n"
    ".........\n"
    ".........\n";

class SlotMachineResetTest : public StepChangeFixture {
 protected:
  void SetUp() override {
    StepChangeFixture::SetUp();
    board(kSixMachineBoard);
    control = std::make_unique<SlotMachineResetControl>(pool);
  }
  // Places the machine at level 3 and then writes the wanted level straight in, without going
  // through a hit. The hit count is left for the test to set with setCountMatched.
  ItemSlotMachine* machine(int32_t column, int32_t row, int32_t level, BoostPiecesEnum reward) {
    auto* root = dynamic_cast<ItemSlotMachine*>(place(Ele_SlotMachine, column, row, 3, reward));
    root->setItemLevel(level);
    return root;
  }

  std::unique_ptr<SlotMachineResetControl> control;
  SlotMachineCapture capture;
};

TEST_F(SlotMachineResetTest, DamagedMachinesNotHitSinceTheStepComeBackWithTheNextRewardInOneMessage) {
  // A row holds the state before the step and the state wanted two frames after it. In the first
  // row a level 2 machine with Tnt takes no hit and returns at level 3 with Rocket; in the fourth
  // a hit after the step keeps level 2 and LightBall.
  struct Case {
    int32_t level;
    BoostPiecesEnum reward;
    bool hitAfterStep;
    int32_t wantLevel;
    BoostPiecesEnum wantReward;
  };
  const Case cases[] = {
      {2, BoostPieces_Tnt, false, 3, BoostPieces_Rocket},
      {1, BoostPieces_Propeller, false, 3, BoostPieces_Tnt},       // the cycle wraps
      {1, BoostPieces_None, false, 3, BoostPieces_Tnt},            // outside the cycle: its start
      {2, BoostPieces_LightBall, true, 2, BoostPieces_LightBall},  // hit again: keeps damage and reward
      {3, BoostPieces_Rocket, false, 3, BoostPieces_Rocket},       // full
      {0, BoostPieces_Rocket, false, 0, BoostPieces_Rocket},       // broken, waiting to pay out
  };
  std::vector<ItemSlotMachine*> machines;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // A machine is three cells wide and two high, so columns 0, 3 and 6 with root rows 3 and 1
    // hold six without overlap. Index 4, for example, lands at column 3, row 1.
    machines.push_back(
        machine(static_cast<int32_t>(i % 3) * 3, i < 3 ? 3 : 1, cases[i].level, cases[i].reward));
    machines.back()->setCountMatched(2);  // hits of the turn before; the step clears them
  }
  // The order matters here: the step clears the old count of 2, and the new hit is set before the
  // control gets its frames. A hit set ahead of the step would be cleared with the others, and
  // that machine would mend too.
  control->happenConsumeStep();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    if (cases[i].hitAfterStep) machines[i]->setCountMatched(1);
  }
  frames(*control, 2);

  // Gathers the machines whose level is expected to change, in the order they were made. These are
  // the first three, and the one message must list them in that same order.
  std::vector<ItemBase*> restored;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(machines[i]->ItemLevel(), cases[i].wantLevel);
    EXPECT_EQ(machines[i]->getRewardBoostType(), cases[i].wantReward);
    EXPECT_EQ(machines[i]->getCountMatched(), 0);
    if (cases[i].wantLevel != cases[i].level) restored.push_back(machines[i]);
  }
  ASSERT_EQ(capture.changes.size(), 1u);
  EXPECT_EQ(capture.changes[0], restored);
  EXPECT_EQ(control->changeWaitTime, 0.0f);
  EXPECT_TRUE(control->handleComplete());

  // The machine hit after the step mends at the next one.
  step(*control);
  // Its hit count went back to 0 in the frames above, so without a new hit this step takes it from
  // level 2 to 3 and moves the reward on from LightBall to Propeller.
  EXPECT_EQ(machines[3]->ItemLevel(), 3);
  EXPECT_EQ(machines[3]->getRewardBoostType(), BoostPieces_Propeller);
  EXPECT_EQ(capture.changes.size(), 2u);
}

// The invalid state on the root cell alone is enough to keep a level 1 machine as it is. The
// control then has no pending change and reports itself complete.
TEST_F(SlotMachineResetTest, AMachineOnAMatchInvalidCellIsLeftAloneAndAChangeWithNothingToDoPostsNothing) {
  ItemSlotMachine* root = machine(0, 3, 1, BoostPieces_Tnt);
  pool->increaseStateAtColumnRow(root->Column, root->Row, ChessBoardState_InvalidMatch, 1);
  step(*control);
  EXPECT_EQ(root->ItemLevel(), 1);
  EXPECT_EQ(root->getRewardBoostType(), BoostPieces_Tnt);
  EXPECT_TRUE(capture.changes.empty());
  EXPECT_EQ(control->needChangeTimes, 0);
  EXPECT_TRUE(control->handleComplete());
}

// A machine over the left three columns of the top two rows; six plain pieces below take the payout.
constexpr const char* kPayoutBoard =
    "...ABC\n"
    "...CAB\n"
    "ABCABC\n"
    "CABCAB\n";

// The fixed seed makes the draws repeatable, and the mission target of 2 leaves room for two
// machines to pay out in one test.
class SlotMachineSpreadTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    ScriptedBoardFixture::SetUp();
    board(kPayoutBoard);
    MatchDataPool::setChessBoardSeed(5);
    pool->missionTargetList[Mission_SlotMachine] = 2;
    pool->missionProgressList[Mission_SlotMachine] = 0;
    control = std::make_unique<SlotMachineSpreadControl>(pool);
  }
  ItemSlotMachine* machine(int32_t column, int32_t row, BoostPiecesEnum reward) {
    ItemBase* item = testsupport::putElementOver(*pool, column, row, Ele_SlotMachine, 3, reward);
    return dynamic_cast<ItemSlotMachine*>(item);
  }
  // Three hits of their own match ids: level 0 and the reward wait.
  static void breakOpen(ItemSlotMachine* root) {
    for (uint64_t id = 1; id <= 3; ++id) {
      MatchInfoDef hit(MatchType_Normal);
      hit.matchUUID = id;
      root->itemMatchDecreaseLevel(1, hit);
    }
  }
  // The match control runs before the spread control in every frame. Nothing else of the director
  // is ticked here, so what happens on the board comes from these two and the test itself.
  void tick(int32_t frames = 1) {
    for (int32_t i = 0; i < frames; ++i) {
      director->getMatchControl()->update(kDt);
      control->update(kDt);
    }
  }
  // The wait-swallow state is a count per cell, raised by a positive delta and lowered by a
  // negative one, so a block has to be taken off as often as it was put on. A cell that still
  // holds one is not free for a payout.
  void blockRows(int32_t fromRow, int32_t toRow, int32_t delta) {
    for (int32_t column = 0; column < 6; ++column) {
      for (int32_t row = fromRow; row <= toRow; ++row) {
        if (delta > 0)
          pool->increaseStateAtColumnRow(column, row, ChessboardState_WaitSwallow, delta);
        else
          pool->decreaseStateAtColumnRow(column, row, ChessboardState_WaitSwallow, -delta);
      }
    }
  }

  static constexpr float kDt = 0.0625f;
  std::unique_ptr<SlotMachineSpreadControl> control;
  SlotMachineCapture capture;
};

TEST_F(SlotMachineSpreadTest, ABrokenMachinePaysOutThreeSpecialsOnceItsRewardWaitIsOverAndIsMatchedOut) {
  ItemSlotMachine* root = machine(0, 3, BoostPieces_Tnt);
  ASSERT_NE(root, nullptr);
  breakOpen(root);
  EXPECT_EQ(root->ItemLevel(), 0);
  EXPECT_EQ(root->getCountMatched(), 3);
  // A single frame of 0.0625 seconds is shorter than the wait that follows the last hit. The loop
  // after it allows up to 20 frames, 1.25 seconds, for the payout to start.
  control->update(kDt);
  EXPECT_TRUE(capture.spreads.empty()) << "still in its reward wait";

  for (int32_t i = 0; i < 20 && capture.spreads.empty(); ++i) tick();
  ASSERT_EQ(capture.spreads.size(), 1u);
  EXPECT_EQ(capture.spreads[0].first, root);
  const std::vector<ItemBase*> payout = capture.spreads[0].second;
  ASSERT_EQ(payout.size(), 3u);
  // When the message goes out, the machine has already left the element list and counted for the
  // mission, although its parts are still matching. The control stays incomplete until the
  // specials have landed.
  for (ItemMultiLink* part : root->getAllObject()) EXPECT_EQ(part->MatchState(), MatchState_Matching);
  EXPECT_EQ(pool->getElementCount(Ele_SlotMachine), 0);
  EXPECT_EQ(pool->getFixedMissionProgressNum(Mission_SlotMachine), 1);
  EXPECT_FALSE(control->handleComplete());

  for (int32_t i = 0; i < 40 && !control->handleComplete(); ++i) tick();
  EXPECT_TRUE(control->handleComplete());
  // A landed payout completes the control without making the spread over: the mission stands at 1
  // of 2 at this point.
  EXPECT_FALSE(control->isSpreadOver());
  std::set<std::pair<int32_t, int32_t>> cells;
  for (ItemBase* item : payout) {
    auto* pieces = dynamic_cast<Pieces*>(item);
    ASSERT_NE(pieces, nullptr);
    EXPECT_EQ(pieces->EffectType, PiecesEffect_Bomb);
    EXPECT_EQ(pieces->PiecesType, PiecesType_None);
    EXPECT_EQ(pool->getMidOrderItem(pieces->Column, pieces->Row, true), pieces);
    EXPECT_FALSE(pieces->isBeMatchLocked());
    // The machine covers columns 0 to 2 of rows 2 and 3, so a cell outside it has a column of at
    // least 3 or a row of at most 1.
    EXPECT_TRUE(pieces->Column >= 3 || pieces->Row <= 1) << "only the pieces' cells were free";
    cells.emplace(pieces->Column, pieces->Row);
  }
  EXPECT_EQ(cells.size(), 3u);
  for (int32_t i = 0; i < 10; ++i) tick();
  EXPECT_EQ(pool->getMidOrderItem(0, 3, true), nullptr) << "the machine has gone";
}

TEST_F(SlotMachineSpreadTest, EachRewardGivesItsSpecialAndARocketOneDirectionForAllThree) {
  struct Case {
    BoostPiecesEnum reward;
    std::set<PiecesEffectType> allowed;
  };
  const Case cases[] = {
      {BoostPieces_Tnt, {PiecesEffect_Bomb}},
      {BoostPieces_LightBall, {PiecesEffect_Color}},
      {BoostPieces_Propeller, {PiecesEffect_Fish}},
      {BoostPieces_Rocket, {PiecesEffect_Horizontal, PiecesEffect_Vertical}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reward);
    EXPECT_TRUE(c.allowed.count(control->getCreateEffectType(c.reward)));
  }
  EXPECT_EQ(control->getCreateEffectType(BoostPieces_None), PiecesEffect_None);

  // Over many rockets both directions come up, but the three of one payout always agree.
  std::set<PiecesEffectType> seen;
  // Writing level 0 directly starts no reward wait, unlike three real hits, so one update is
  // enough for the payout. Old messages are dropped first so that index 0 belongs to the current
  // seed.
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    capture.spreads.clear();
    MatchDataPool::setChessBoardSeed(seed);
    board(kPayoutBoard);
    ItemSlotMachine* root = machine(0, 3, BoostPieces_Rocket);
    root->setItemLevel(0);
    control->update(kDt);
    ASSERT_EQ(capture.spreads.size(), 1u);
    const std::vector<ItemBase*>& payout = capture.spreads[0].second;
    ASSERT_EQ(payout.size(), 3u);
    const PiecesEffectType first = dynamic_cast<Pieces*>(payout[0])->EffectType;
    for (ItemBase* item : payout) EXPECT_EQ(dynamic_cast<Pieces*>(item)->EffectType, first);
    seen.insert(first);
    // Lets the specials land before the next seed replaces the board, so the control does not
    // carry flights from one round into the next.
    for (int32_t i = 0; i < 40 && !control->handleComplete(); ++i) tick();
  }
  EXPECT_EQ(seen, (std::set<PiecesEffectType>{PiecesEffect_Horizontal, PiecesEffect_Vertical}));
}

TEST_F(SlotMachineSpreadTest, AMachineWhoseRewardNamesNoSpecialPaysOutPiecesOfDrawnColours) {
  // The colours are enabled so that the draw has something to choose from. The reward value 9 maps
  // to no special, which sends the payout down the path that draws colours.
  for (PiecesType colour : {PiecesType_A, PiecesType_B, PiecesType_C})
    pool->normalPiecesTypeEnable[colour] = true;
  ItemSlotMachine* root = machine(0, 3, static_cast<BoostPiecesEnum>(9));
  root->setItemLevel(0);
  control->update(kDt);
  ASSERT_EQ(capture.spreads.size(), 1u);
  for (ItemBase* item : capture.spreads[0].second) {
    auto* pieces = dynamic_cast<Pieces*>(item);
    EXPECT_EQ(pieces->EffectType, PiecesEffect_None);
    EXPECT_TRUE(pieces->isBaseColorTypePieces()) << "a chain can take it";
  }
}

TEST_F(SlotMachineSpreadTest, WithFewerThanThreeFreeCellsABrokenMachineAndTheOnesAfterItWait) {
  // Second machine on the right half of the top rows; the pieces there give way.
  ItemSlotMachine* left = machine(0, 3, BoostPieces_Tnt);
  ItemSlotMachine* right = machine(3, 3, BoostPieces_Propeller);
  ASSERT_NE(right, nullptr);
  left->setItemLevel(0);
  right->setItemLevel(0);
  // Two free cells only: the bottom row's first two.
  blockRows(1, 1, 1);
  // With row 1 blocked whole and row 0 blocked from column 2 on, the cells (0, 0) and (1, 0)
  // remain. Two are fewer than the three a payout needs, so neither machine starts and both stay
  // in the element list.
  for (int32_t column = 2; column < 6; ++column)
    pool->increaseStateAtColumnRow(column, 0, ChessboardState_WaitSwallow, 1);
  tick(3);
  EXPECT_TRUE(capture.spreads.empty());
  EXPECT_EQ(pool->getElementCount(Ele_SlotMachine), 2);

  // Five free cells: the first pays out, the second finds two left and waits.
  for (int32_t column = 3; column < 6; ++column)
    pool->decreaseStateAtColumnRow(column, 1, ChessboardState_WaitSwallow, 1);
  // Three cells of row 1 join the two of row 0, which makes 5. The left machine takes 3, and the 2
  // that remain keep the right one waiting, still listed and with no match state.
  tick();
  ASSERT_EQ(capture.spreads.size(), 1u);
  EXPECT_EQ(capture.spreads[0].first, left);
  EXPECT_EQ(*pool->getElementList(Ele_SlotMachine), std::vector<ItemBase*>{right});
  EXPECT_EQ(right->MatchState(), MatchState_None);

  // Takes off the blocks that are still held. Ten were put on, six in row 1 and four in row 0, and
  // three have gone already, so this removes the other seven: columns 2 to 5 of row 0 and columns
  // 0 to 2 of row 1.
  for (int32_t column = 0; column < 6; ++column) {
    if (column >= 2) pool->decreaseStateAtColumnRow(column, 0, ChessboardState_WaitSwallow, 1);
    if (column < 3) pool->decreaseStateAtColumnRow(column, 1, ChessboardState_WaitSwallow, 1);
  }
  for (int32_t i = 0; i < 60 && capture.spreads.size() < 2; ++i) tick();
  ASSERT_EQ(capture.spreads.size(), 2u);
  EXPECT_EQ(capture.spreads[1].first, right);
  EXPECT_EQ(pool->getFixedMissionProgressNum(Mission_SlotMachine), 2);
}

// Seven by seven: a Tnt machine and a rocket machine along the middle, spawners over the top row.
constexpr const char* kSlotMachineLevel = R"({
  "eVersion": 5, "column": 7, "row": 7,
  "colorEnable": [1,1,1,1,0,0],
  "color": [
    [0,0,0,0,0,0,0,0,0,0,0,0,0,0], [0,0,0,0,0,0,0,0,0,0,0,0,0,0], [0,0,0,0,0,0,0,0,0,0,0,0,0,0],
    [0,0,0,0,0,0,0,0,0,0,0,0,0,0], [0,0,0,0,0,0,0,0,0,0,0,0,0,0], [0,0,0,0,0,0,0,0,0,0,0,0,0,0],
    [0,0,0,0,0,0,0,0,0,0,0,0,0,0]],
  "element": [
    [[],[],[],[],[],[],[]], [[],[],[],[],[],[],[]], [[],[],[],[],[],[],[]],
    [[103,3,1],[],[],[],[103,3,2],[],[]],
    [[],[],[],[],[],[],[]], [[],[],[],[],[],[],[]],
    [[1,1],[1,1],[1,1],[1,1],[1,1],[1,1],[1,1]]],
  "mission": [74,2],
  "missionLimit": [0,12,100,200,300]
})";

class SlotMachineLevelPlay : public testsupport::LevelPlayFixture {};

// Levels are written directly between the moves, so the test does not depend on the moves to
// damage or break a machine.
TEST_F(SlotMachineLevelPlay, TurnsSettleWhileMachinesMendAndPayOut) {
  play(kSlotMachineLevel, 20261228);
  // Damaged machines: the first step that leaves one alone mends it.
  for (ItemBase* machine : *pool->getElementList(Ele_SlotMachine)) machine->setItemLevel(1);
  playMoves(2);
  // A lower bound and not an exact count, because a move that hits a machine puts off its mending
  // to a later step.
  EXPECT_GE(recorder.count(Msg_SlotMachineAutoChange), 1);
  // Broken machines pay out in the next turn.
  for (ItemBase* machine : *pool->getElementList(Ele_SlotMachine)) machine->setItemLevel(0);
  playMoves(2);
  // Both machines stood at level 0, so each posts one payout and adds one to the mission, which
  // leaves the element list empty.
  EXPECT_EQ(recorder.count(Msg_SlotMachineSpread), 2);
  EXPECT_EQ(pool->getElementCount(Ele_SlotMachine), 0);
  EXPECT_EQ(pool->getFixedMissionProgressNum(Mission_SlotMachine), 2);
}

}  // namespace
}  // namespace MatchThree
