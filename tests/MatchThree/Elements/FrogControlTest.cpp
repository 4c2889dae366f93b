/*
 * Checks how frogs climb one row for each consumed step and are collected at the end of a drop
 * line. A step first sits in a delay list, then becomes a jump owed by the frog, and is tried on a
 * later frame. The frog changes places with the item above it, and both stay locked until the jump
 * lands. Jumps still owed are dropped when the turn settles, which happens inside handleComplete,
 * so asking that question also changes state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "MatchThree/Elements/FrogControl.h"
#include "MatchThree/Messages/MsgElement.h"
#include "MatchThree/Model/Items/ItemMovableGoals.h"
#include "StepChangeFixture.h"
#include "support/MessageRecorder.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

// These helpers are public because the case table's lambdas call them from outside the fixture's
// own scope.
class FrogControlTest : public StepChangeFixture {
 public:
  Pieces* pieceAt(int32_t column, int32_t row) const { return at(column, row); }
  void put(MyElement element, int32_t column, int32_t row) { place(element, column, row, 1); }
  // Takes the cell's middle item off the board and out of the indexes.
  void clear(int32_t column, int32_t row) {
    pool->deleteElement(pool->getMidOrderItem(column, row, false), DelFromChessBoard | DelFromTypeRecord);
  }
  // Puts the frog on another cell, clearing it first.
  void moveFrogTo(int32_t column, int32_t row) {
    clear(column, row);
    pool->moveMidOrderItem(frog->Column, frog->Row, column, row, true);
  }

 protected:
  // Four rows with drop lines down to row 0 and a frog on (1,1); the frog control made for the level.
  ItemFrog* frogOnBoard(const char* text) {
    board(text);
    // The drop lines are worked out from the board just built, and the control is initialised
    // last, when the frog is already in place.
    pool->setTotalMoveLine();
    frog = dynamic_cast<ItemFrog*>(place(Ele_Frog, 1, 1, 1));
    control = std::make_unique<FrogControl>(pool);
    control->initData();
    return frog;
  }
  // One consumed step and the frames until its jump is owed (the third) and tried (the fourth).
  void stepAndTry() {
    control->happenConsumeStep();
    frames(*control, 4);
  }

  ItemFrog* frog = nullptr;
  std::unique_ptr<FrogControl> control;
};

// The dot at column 1, row 1 is the frog's cell, with C above it in row 2 and A below it in row 0.
constexpr const char* kColumn =
    "ABCD\n"
    "BCDA\n"
    "C.AB\n"
    "DABC\n";

TEST_F(FrogControlTest, AFrogJumpsOnlyPastAnIdleSwappableItemAndWaitsWhenItIsAboutToFall) {
  struct Case {
    const char* name;
    std::function<void(FrogControlTest&)> tweak;
    bool jumps;
    int32_t owedAfter;
  };
  // The refusals come in two kinds. An item above that cannot be swapped costs the frog its jump,
  // so nothing stays owed. A piece being matched above or below, or an empty cell below, is a
  // passing state, so the jump stays owed and can be tried again.
  const std::vector<Case> cases = {
      {"a plain piece above", [](FrogControlTest&) {}, true, 0},
      {"a hard stone above",
       [](FrogControlTest& t) {
         t.clear(1, 2);
         t.put(Ele_HardStone, 1, 2);
       },
       false, 0},
      {"another frog above",
       [](FrogControlTest& t) {
         t.clear(1, 2);
         t.put(Ele_Frog, 1, 2);
       },
       false, 0},
      {"the piece above is being matched",
       [](FrogControlTest& t) { t.pieceAt(1, 2)->setMatchState(MatchState_Matching); }, false, 1},
      {"the piece below is being matched, so the frog will fall",
       [](FrogControlTest& t) { t.pieceAt(1, 0)->setMatchState(MatchState_Matching); }, false, 1},
      {"the cell below is empty", [](FrogControlTest& t) { t.clear(1, 0); }, false, 1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    frogOnBoard(kColumn);
    test.tweak(*this);
    // The tweak may have added or removed items, so the control is initialised again on the
    // changed board.
    control->initData();
    ItemBase* above = pool->getMidOrderItem(1, 2, false);
    int32_t reported = 0;
    testsupport::MessageTap<MsgFrogJump> tap([&](const MsgFrogJump& msg) {
      // Counts this frog alone, because in the case with two frogs the upper one may make a jump
      // of its own.
      reported += static_cast<int32_t>(std::count(msg.itemList->begin(), msg.itemList->end(), frog));
    });
    stepAndTry();
    EXPECT_EQ(frog->WaitJumpCount, test.owedAfter);
    EXPECT_EQ(reported, test.jumps ? 1 : 0);
    EXPECT_EQ(frog->Row, test.jumps ? 2 : 1);
    EXPECT_EQ(frog->IsJumping, test.jumps);
    if (test.jumps) {
      // The item above has taken the frog's old cell and is locked along with the jump, so it
      // cannot be moved or matched halfway.
      EXPECT_EQ(above->Row, 1);
      EXPECT_EQ(pool->getMidOrderItem(1, 1, false), above);
      EXPECT_TRUE(above->isSwapLocked() && above->isMoveLocked() && above->isBeMatchLocked());
    }
  }
}

TEST_F(FrogControlTest, AFrogOnTheTopRowDropsItsJump) {
  frogOnBoard(kColumn);
  moveFrogTo(1, 3);
  control->initData();
  stepAndTry();
  EXPECT_EQ(frog->WaitJumpCount, 0);
  // No row lies above row 3, so the jump is used up without a move and does not stay owed.
  EXPECT_EQ(frog->Row, 3);
}

TEST_F(FrogControlTest, TwoStepsOweTwoJumpsTheSecondAfterTheFirstHasLanded) {
  frogOnBoard(kColumn);
  testsupport::MessageRecorder recorder;
  control->happenConsumeStep();
  EXPECT_EQ(control->changeWorkDelayList, std::vector<float>{0.16000001f});
  control->happenConsumeStep();
  frames(*control, 4);
  // The row changes when the jump starts, not when it lands, so the frog is already on row 2 here
  // while the second jump waits.
  EXPECT_EQ(frog->Row, 2);
  EXPECT_EQ(frog->WaitJumpCount, 1);
  // Cof_Time_FrogJump is 0.5 s: the jump lands in its eighth frame, and the second one starts then.
  frames(*control, 7);
  EXPECT_EQ(frog->Row, 2);
  EXPECT_FALSE(control->handleComplete());
  frames(*control, 1);
  EXPECT_EQ(frog->Row, 3);
  EXPECT_EQ(frog->WaitJumpCount, 0);
  EXPECT_EQ(recorder.count(Msg_FrogJump), 2);
  frames(*control, 10);
  EXPECT_TRUE(control->handleComplete());
  EXPECT_FALSE(frog->isSwapLocked() || frog->isMoveLocked() || frog->isBeMatchLocked());
  // The two pieces the frog passed have each moved down one row, to rows 1 and 2, and must be free
  // to swap again.
  EXPECT_FALSE(at(1, 1)->isSwapLocked() || at(1, 2)->isSwapLocked());
}

TEST_F(FrogControlTest, TheTurnSettlingDropsJumpsNotMade) {
  frogOnBoard(kColumn);
  at(1, 2)->setMatchState(MatchState_Matching);
  stepAndTry();
  ASSERT_EQ(frog->WaitJumpCount, 1);
  // The control says yes although a jump is owed, and clears it in the same call. The caller
  // should therefore ask this only when the rest of the board is at rest.
  EXPECT_TRUE(control->handleComplete());
  EXPECT_EQ(frog->WaitJumpCount, 0);
}

TEST_F(FrogControlTest, AFrogLandingOnALineEndIsCollectedInTheTickItsJumpEnds) {
  frogOnBoard(kColumn);
  pool->missionTargetList[Mission_Frog] = 1;
  pool->missionProgressList[Mission_Frog] = 0;
  // The line end is marked by hand after the board's lines are laid out, so the frog's next cell
  // is a goal without a longer climb.
  pool->getTile(1, 2)->IsEndPosInLine = true;
  stepAndTry();
  ASSERT_TRUE(frog->IsJumping);
  testsupport::MessageRecorder recorder;
  // The frog must still be counted before each update of its jump, so collecting it at the start
  // of the jump would fail here.
  while (frog->IsJumping) {
    EXPECT_EQ(pool->getElementCount(Ele_Frog), 1);
    control->update(kDt);
  }
  EXPECT_EQ(pool->getElementCount(Ele_Frog), 0);
  EXPECT_EQ(recorder.count(Msg_ItemMatch), 1);
  EXPECT_EQ(pool->missionProgressList[Mission_Frog], 1);
}

TEST_F(FrogControlTest, AFrogRestingOnALineEndIsCollectedUnlessCovered) {
  for (const bool covered : {false, true}) {
    SCOPED_TRACE(covered);
    frogOnBoard(kColumn);
    // Row 0 is where the drop lines end, so the frog is at its goal without a jump, and one update
    // collects it unless honey covers the cell.
    moveFrogTo(1, 0);
    if (covered) place(Ele_Honey, 1, 0, 1);
    control->update(kDt);
    EXPECT_EQ(pool->getElementCount(Ele_Frog), covered ? 1 : 0);
  }
}

}  // namespace
}  // namespace MatchThree
