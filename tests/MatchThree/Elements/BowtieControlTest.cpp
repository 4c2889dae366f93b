/*
 * Checks how BowtieControl opens and closes bowties when a step is used. The first group drives
 * the control alone on an empty board and reads its public fields and the messages it posts. The
 * second plays small levels through the director, to show that a real move sets off one change and
 * a forced swap none. The number of remaining steps decides the outcome: with more than one left
 * the bowties toggle, otherwise closed ones open and open ones stay open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MatchThree/Elements/BowtieControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemMovableGoals.h"
#include "StepChangeFixture.h"
#include "support/MessageRecorder.h"

namespace MatchThree {
namespace {

constexpr const char* kEmptyBoard =
    "....\n"
    "....\n"
    "....\n";

class BowtieControlTest : public StepChangeFixture {
 protected:
  void SetUp() override {
    StepChangeFixture::SetUp();
    board(kEmptyBoard);
    control = std::make_unique<BowtieControl>(pool);
  }
  // The element level carries the starting state: 2 is closed and 1 is open.
  ItemBowtie* bowtie(int32_t column, int32_t row, bool closed) {
    return dynamic_cast<ItemBowtie*>(place(Ele_Bowtie, column, row, closed ? 2 : 1));
  }

  std::unique_ptr<BowtieControl> control;
  testsupport::MessageRecorder recorder;
};

TEST_F(BowtieControlTest, WithStepsLeftEveryQualifyingBowtieTogglesInOneReportedChange) {
  ItemBowtie* open = bowtie(0, 0, false);
  ItemBowtie* closed = bowtie(1, 0, true);
  std::vector<ItemBase*> reported;
  struct Tap : MsgDispatchDelegate {
    std::vector<ItemBase*>* out;
    void receiveMsg(MsgDispatchType type, MsgBase* msg) override {
      // The items are copied while the message is being delivered, because it carries only a
      // pointer to the list.
      if (type == Msg_BowtieAutoChange) *out = *static_cast<MsgBowtieAutoChange*>(msg)->itemList;
    }
  } tap;
  tap.out = &reported;
  MsgDispatch::getInstance()->registMsgReceive(&tap);
  step(*control);
  // The tap is a local object, so it has to be taken off the dispatcher before the test ends, or a
  // pointer to a dead object would stay registered.
  MsgDispatch::getInstance()->removeMsgReceive(&tap);
  EXPECT_TRUE(open->IsClosed);
  EXPECT_FALSE(closed->IsClosed);
  EXPECT_EQ(reported, (std::vector<ItemBase*>{open, closed}));
  EXPECT_FLOAT_EQ(control->changeWaitTime, MatchConfig::Cof_Time_BowtieChange);
  EXPECT_TRUE(control->happenChangedList.empty());
}

TEST_F(BowtieControlTest, ForTheLastMoveClosedBowtiesOpenAndNoneCloses) {
  for (int32_t remain : {1, 0}) {
    pool->RemainStep = Zorvin::SafeInt(remain);
    // The remaining count also serves as the row, so the two passes use different cells: row 1
    // first, then row 0.
    ItemBowtie* open = bowtie(0, remain, false);
    ItemBowtie* closed = bowtie(1, remain, true);
    step(*control);
    frames(*control, 10);
    EXPECT_FALSE(open->IsClosed) << remain;
    EXPECT_FALSE(closed->IsClosed) << remain;
    // Open ones stay open on later changes too.
    step(*control);
    EXPECT_FALSE(open->IsClosed) << remain;
  }
}

// A bowtie under a high-layer item, outside the match zone or on a match-invalid cell keeps its state and
// is not reported; a change in which none qualifies posts nothing, sets no wait and is still used up.
TEST_F(BowtieControlTest, BowtiesOnCellsThatCannotChangeStayAsTheyAre) {
  struct Case {
    const char* name;
    void (*block)(MatchDataPool&, int32_t column, int32_t row);
  };
  const Case cases[] = {
      {"under honey",
       [](MatchDataPool& store, int32_t column, int32_t row) {
         store.createElementAddToCBAndRecord(column, row, Ele_Honey, 1, 0, 0, 0, 0);
       }},
      {"outside the match zone", [](MatchDataPool&, int32_t, int32_t) { MatchDataPool::MZ_EndColumn = 2; }},
      {"match invalid",
       [](MatchDataPool& store, int32_t column, int32_t row) {
         store.increaseStateAtColumnRow(column, row, ChessBoardState_InvalidMatch, 1);
       }},
  };
  int32_t row = 0;
  for (const Case& c : cases) {
    ItemBowtie* held = bowtie(3, row, true);
    c.block(*pool, 3, row);
    recorder.clear();
    step(*control);
    EXPECT_TRUE(held->IsClosed) << c.name;
    EXPECT_EQ(recorder.count(Msg_BowtieAutoChange), 0) << c.name;
    EXPECT_EQ(control->changeWaitTime, 0.0f) << c.name;
    // The change is used up even though nothing qualified, so it cannot catch up later when the
    // cell becomes free.
    EXPECT_EQ(control->needChangeTimes, 0) << c.name;
    EXPECT_TRUE(control->handleComplete()) << c.name;
    held->IsClosed = false;  // keep it out of the next case's change
    // The end column goes back past column 3, or the next bowtie would be blocked by the zone
    // instead of by its own case.
    MatchDataPool::MZ_EndColumn = 8;
    pool->removeElementTypeRecord(held);
    // The next case takes a fresh row, since honey or an invalid state left on this cell would
    // block its bowtie too.
    ++row;
  }
}

class BowtieLevelTest : public StepChangeLevelFixture {};

TEST_F(BowtieLevelTest, BowtiesToggleOncePerMoveAndEveryTurnSettles) {
  // The level has four steps, an open bowtie at (1,0) and a closed one at (4,0), which reads as
  // "OC" in index order.
  play(levelText(6, 6, 4, {{"1,0", "94,1"}, {"4,0", "94,2"}}));
  ASSERT_TRUE(settle());
  testsupport::MessageRecorder recorder;
  // This points at the pool's own list, so its size drops when a move strikes a bowtie. That is
  // why the loop below checks the size both before and after a move.
  const std::vector<ItemBase*>* bowties = pool->getElementList(Ele_Bowtie);
  ASSERT_NE(bowties, nullptr);
  ASSERT_EQ(bowties->size(), 2u);
  auto states = [&] {
    std::string text;
    for (ItemBase* item : *bowties) text += dynamic_cast<ItemBowtie*>(item)->IsClosed ? 'C' : 'O';
    return text;
  };
  EXPECT_EQ(states(), "OC");
  // Moves that leave 3 and 2 steps toggle the bowties; once 1 or none is left, closed ones open.
  const char* expected[] = {"CO", "OC", "OO", "OO"};
  for (const char* want : expected) {
    if (bowties->size() < 2) break;  // a bowtie was struck away
    ASSERT_TRUE(playMove());
    EXPECT_TRUE(testsupport::isSettledBoard(*pool));
    if (bowties->size() == 2) {
      EXPECT_EQ(states(), want);
    }
  }
  // Moves one to three each change at least one bowtie: OC to CO, to OC, to OO. The fourth finds
  // both open and has nothing to report, so three messages are enough.
  EXPECT_GE(recorder.count(Msg_BowtieAutoChange), 3);
}

TEST_F(BowtieLevelTest, AForcedSwapConsumesNoStepAndChangesNoBowtie) {
  play(levelText(6, 6, 4, {{"1,0", "94,1"}, {"4,0", "94,2"}}));
  ASSERT_TRUE(settle());
  testsupport::MessageRecorder recorder;
  director->useForceSwapItem(2, 3, 3, 3);
  // Waits until the director leaves the swap state, for at most 600 frames. Without this the
  // checks below could pass on a board where the swap had not yet begun.
  ASSERT_TRUE(stepper.runUntil([this] { return director->MatchState() != GameState_WaitSwap; },
                               [this](float dt) { director->matchGameLoop(dt); },
                               600));  // the swap was taken
  ASSERT_TRUE(settle());
  EXPECT_EQ(pool->RemainStep.GetValue(), 4);
  EXPECT_EQ(recorder.count(Msg_BowtieAutoChange), 0);
  const std::vector<ItemBase*>* bowties = pool->getElementList(Ele_Bowtie);
  ASSERT_EQ(bowties->size(), 2u);
  // Both bowties still have the state they were loaded with, the first open and the second closed.
  EXPECT_FALSE(dynamic_cast<ItemBowtie*>((*bowties)[0])->IsClosed);
  EXPECT_TRUE(dynamic_cast<ItemBowtie*>((*bowties)[1])->IsClosed);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

}  // namespace
}  // namespace MatchThree
