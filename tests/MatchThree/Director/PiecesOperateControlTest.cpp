/*
 * Plays swaps and taps on a scripted board of four columns and three rows and checks how the swap
 * control carries them through. An accepted swap changes the model and closes both cells at once,
 * while its outcome is settled later, when enough time has been ticked. That outcome is read from
 * the pieces, the steps left, the director's match state and the recorded messages. A gesture
 * needs the board and the WaitSwap state in place, so tests that start one on a second board set
 * the state again. The rule constants are global and changed test by test.
 */
#include <gtest/gtest.h>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/PiecesOperateControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/Pieces.h"
#include "ScriptedBoardFixture.h"
#include "support/BoardInvariants.h"

namespace MatchThree {
namespace {

// Top row first: row 2, row 1, row 0. Swapping (2,2) with (2,1) lines up three A on row 2; swapping
// (3,2) with (3,1) makes nothing.
constexpr const char* kBoard =
    "AABC\n"
    "DEAF\n"
    "BCDE\n";

class PiecesOperateControlTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    // Runs first because it fetches director and pool, which the lines below use, and loads the
    // rule constants that some tests then change.
    ScriptedBoardFixture::SetUp();
    board(kBoard);
    control = director->getPiecesOperateControl();
    director->setMatchState(GameState_WaitSwap);
    // Cleared last, so messages posted while the board and the state were set up do not count in a
    // test's expectations.
    recorder.clear();
  }
  // Advances the swap control alone rather than the director's loop, so the checks that follow see
  // what this control did.
  void tick(float seconds) { control->update(seconds); }

  PiecesOperateControl* control = nullptr;
  testsupport::MessageRecorder recorder;
};

// B at (2,2) and A at (2,1) change places, row 2 becomes A A A C, and the strike takes one of the
// five steps.
TEST_F(PiecesOperateControlTest, AcceptedSwapStrikesAfterTheSwapTime) {
  Pieces* b = at(2, 2);
  Pieces* a = at(2, 1);
  ASSERT_TRUE(control->trySwapPieces(2, 2, 2, 1, false));
  EXPECT_EQ(recorder.types(), (std::vector<MsgDispatchType>{Msg_ChessBoardWillChange, Msg_SwapPieces}));
  // The target cell (2,1) is named first, although the call passes (2,2) as the start.
  EXPECT_EQ(recorder.fieldsOf(Msg_SwapPieces), std::vector<std::string>{"(2,1)<->(2,2)"});
  // The model shows the swapped board at once, the cells are closed to refill, the items are in flight.
  EXPECT_EQ(at(2, 2), a);
  EXPECT_EQ(at(2, 1), b);
  EXPECT_TRUE(a->BeInSwapping && b->BeInSwapping);
  EXPECT_TRUE(forbidFill(2, 2) && forbidFill(2, 1));
  EXPECT_FALSE(control->handleComplete());

  // Half the time must settle nothing. The second tick passes the full time by 0.001 s, so
  // rounding of the two halves cannot leave the swap short of its end.
  tick(MatchConfig::Cof_SwapPiecesTime * 0.5f);
  EXPECT_EQ(pool->RemainStep.GetValue(), 5);
  tick(MatchConfig::Cof_SwapPiecesTime * 0.5f + 0.001f);
  EXPECT_EQ(pool->RemainStep.GetValue(), 4);
  EXPECT_EQ(pool->MoveStep.GetValue(), 1);
  EXPECT_EQ(director->MatchState(), GameState_Matching);
  EXPECT_TRUE(control->handleComplete());
  EXPECT_FALSE(a->BeInSwapping || b->BeInSwapping);
  EXPECT_FALSE(forbidFill(2, 2) || forbidFill(2, 1));
  // The mark may sit on either piece; the test does not fix which one.
  EXPECT_TRUE(b->CombineFirst || a->CombineFirst);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

// C and F make no line, so the swap has two flights: out for Cof_SwapPiecesTime, then back for
// Cof_SwapBackPiecesTime. The step count is untouched at the end because nothing struck.
TEST_F(PiecesOperateControlTest, SwapBackUsesNoStep) {
  Pieces* c = at(3, 2);
  Pieces* f = at(3, 1);
  ASSERT_TRUE(control->trySwapPieces(3, 2, 3, 1, false));
  tick(MatchConfig::Cof_SwapPiecesTime + 0.001f);
  EXPECT_EQ(recorder.fieldsOf(Msg_SwapPieces),
            (std::vector<std::string>{"(3,1)<->(3,2)", "(3,2)<->(3,1) back"}));
  // The model is restored as soon as the return flight begins: C stands at (3,2) again, yet both
  // cells stay closed and the control stays busy until the flight is over.
  EXPECT_EQ(at(3, 2), c);
  EXPECT_TRUE(forbidFill(3, 2) && forbidFill(3, 1));
  EXPECT_FALSE(control->handleComplete());
  tick(MatchConfig::Cof_SwapBackPiecesTime + 0.001f);
  EXPECT_TRUE(control->handleComplete());
  EXPECT_FALSE(forbidFill(3, 2) || forbidFill(3, 1));
  EXPECT_FALSE(c->BeInSwapping || f->BeInSwapping);
  EXPECT_EQ(pool->RemainStep.GetValue(), 5);
  EXPECT_EQ(pool->MoveStep.GetValue(), 0);
  EXPECT_EQ(director->MatchState(), GameState_WaitSwap);
  EXPECT_EQ(recorder.count(Msg_StepConsume), 0);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

// A forced swap needs no line to stay and costs no step, so C and F keep their new places. Two A
// are alike, and that swap is undone after its flight.
TEST_F(PiecesOperateControlTest, ForcedSwapStaysWhenUnlikeAndGoesBackWhenAlike) {
  Pieces* c = at(3, 2);
  ASSERT_TRUE(control->trySwapPieces(3, 2, 3, 1, true));
  tick(MatchConfig::Cof_ForceSwapTime + 0.001f);
  EXPECT_EQ(at(3, 1), c);
  EXPECT_EQ(pool->RemainStep.GetValue(), 5);
  EXPECT_EQ(director->MatchState(), GameState_Matching);
  EXPECT_FALSE(forbidFill(3, 2) || forbidFill(3, 1));

  // The first forced swap left the director in Matching, so the state is put back by hand before
  // the next gesture.
  director->setMatchState(GameState_WaitSwap);
  recorder.clear();
  Pieces* first = at(0, 2);
  ASSERT_TRUE(control->trySwapPieces(0, 2, 1, 2, true));  // A with A
  tick(MatchConfig::Cof_ForceSwapTime + 0.001f);
  // One message for the way out and one for the way back.
  EXPECT_EQ(recorder.fieldsOf(Msg_SwapPieces).size(), 2u);
  tick(MatchConfig::Cof_SwapBackPiecesTime + 0.001f);
  EXPECT_EQ(at(0, 2), first);
  EXPECT_EQ(director->MatchState(), GameState_WaitSwap);
  EXPECT_FALSE(forbidFill(0, 2) || forbidFill(1, 2));
}

// A refusal is silent when the gesture itself is void: cells that are not direct neighbours, or a
// start that is empty or off the board. With a usable start and a neighbouring target it is
// reported, be it for the target or for lack of steps. Either way no cell may stay closed and no
// swap may stay open.
TEST_F(PiecesOperateControlTest, RefusalsPostNothingOrExactlyTwoMessages) {
  struct Case {
    const char* name;
    const char* board;
    int32_t fromColumn, fromRow, toColumn, toRow;
    int32_t steps;
    bool reported;
  };
  const Case cases[] = {
      {"not adjacent", kBoard, 0, 2, 2, 2, 5, false},
      {"diagonal", kBoard, 0, 2, 1, 1, 5, false},
      {"empty start", ".ABC\nDEAF\nBCDE\n", 0, 2, 1, 2, 5, false},
      {"start off the board", kBoard, -1, 2, 0, 2, 5, false},
      {"target off the board", kBoard, 3, 2, 4, 2, 5, true},
      {"target without tile", "AAB#\nDEAF\nBCDE\n", 2, 2, 3, 2, 5, true},
      {"empty target", "AAB.\nDEAF\nBCDE\n", 2, 2, 3, 2, 5, true},
      {"no step left", kBoard, 2, 2, 2, 1, 0, true},
  };
  // Needed for the empty target case, since with this rule on a piece may move into an empty cell.
  MatchConfig::Cof_SwapWithEmptyPosEnable = false;
  for (const Case& c : cases) {
    board(c.board, c.steps);
    director->setMatchState(GameState_WaitSwap);
    recorder.clear();
    EXPECT_FALSE(control->trySwapPieces(c.fromColumn, c.fromRow, c.toColumn, c.toRow, false)) << c.name;
    if (c.reported) {
      EXPECT_EQ(recorder.types(),
                (std::vector<MsgDispatchType>{Msg_ChessBoardWillChange, Msg_PiecesSwapBeObstruct}))
          << c.name;
    } else {
      EXPECT_TRUE(recorder.entries().empty()) << c.name;
    }
    EXPECT_TRUE(control->handleComplete()) << c.name;
    EXPECT_TRUE(testsupport::isSettledBoard(*pool)) << c.name;
    // Some cases use coordinates such as (-1,2) or (4,2), which have no cell whose fill state
    // could be asked.
    if (pool->isValidColumnRow(c.fromColumn, c.fromRow)) {
      EXPECT_FALSE(forbidFill(c.fromColumn, c.fromRow)) << c.name;
    }
    if (pool->isValidColumnRow(c.toColumn, c.toRow)) {
      EXPECT_FALSE(forbidFill(c.toColumn, c.toRow)) << c.name;
    }
  }
}

TEST_F(PiecesOperateControlTest, ObstructionNamesThePieceAndTheDirection) {
  struct Capture : MsgDispatchDelegate {
    void receiveMsg(MsgDispatchType msg, MsgBase* data) override {
      // The cast below is valid for this one message type, so others are dropped first.
      if (msg != Msg_PiecesSwapBeObstruct) return;
      auto* m = static_cast<MsgPiecesSwapBeObstruct*>(data);
      piece = m->targetPieces;
      direction = m->moveDirection;
    }
    ItemBase* piece = nullptr;
    CoordinateInt direction;
  } capture;
  MsgDispatch::getInstance()->registMsgReceive(&capture);
  board("AAB#\nDEAF\nBCDE\n");
  director->setMatchState(GameState_WaitSwap);
  Pieces* start = at(2, 2);
  EXPECT_FALSE(control->trySwapPieces(2, 2, 3, 2, false));
  // The dispatcher is a shared instance and capture is a local object, so it is taken out before
  // the test function ends.
  MsgDispatch::getInstance()->removeMsgReceive(&capture);
  EXPECT_EQ(capture.piece, start);
  // The direction is target minus start: (3,2) less (2,2) gives (1,0).
  EXPECT_EQ(capture.direction, CoordinateInt(1, 0));
}

// The swap tried here is the one that makes a line in the first test, so the spent time is what
// refuses it.
TEST_F(PiecesOperateControlTest, TimeOverRefusesSwapsWithMessagesAndTapsSilently) {
  pool->MissionLimitType = MissionLimit_Time;
  pool->RemainTime = Zorvin::SafeFloat(0.0f);
  EXPECT_FALSE(control->trySwapPieces(2, 2, 2, 1, false));
  EXPECT_EQ(recorder.types(),
            (std::vector<MsgDispatchType>{Msg_ChessBoardWillChange, Msg_PiecesSwapBeObstruct}));
  recorder.clear();
  // The tapped piece is made a bomb so that the refusal does not come from a plain piece with
  // nothing to trigger.
  at(1, 1)->EffectType = PiecesEffect_Bomb;
  EXPECT_FALSE(control->tryClickEffectPiecesMatch(1, 1));
  EXPECT_TRUE(recorder.entries().empty());
}

// Time running out while a swap is in flight ends the game only once the swap has come to rest.
TEST_F(PiecesOperateControlTest, TimeOverWaitsForTheSwapInFlight) {
  ASSERT_TRUE(control->trySwapPieces(3, 2, 3, 1, false));  // makes nothing: it swaps back
  // The time is spent after the swap was accepted, because a swap begun with no time left is
  // refused.
  pool->MissionLimitType = MissionLimit_Time;
  pool->RemainTime = Zorvin::SafeFloat(0.0f);
  int32_t ticks = 0;
  // The bound of 200 ticks, about 3.3 s at 60 per second, ends the loop even if the state never
  // changes.
  while (director->MatchState() == GameState_WaitSwap && ticks < 200) {
    EXPECT_FALSE(control->handleComplete()) << ticks;
    director->matchGameLoop(1.0f / 60.0f);
    ++ticks;
  }
  // More than one tick means the game did not end on the first pass of the loop, although the time
  // was already zero.
  EXPECT_GT(ticks, 1);
  EXPECT_EQ(director->MatchState(), GameState_GameOver);
  EXPECT_TRUE(control->handleComplete());
}

// Mode 1 allows a single swap and none during Matching. Mode 2 allows gestures during Matching but
// not in DelayToNext, and counts open swaps against the steps left. Mode 0 accepts even
// DelayToNext, yet the global swap lock closes the gate there too.
TEST_F(PiecesOperateControlTest, GestureGateFollowsTheSwapMode) {
  MatchConfig::Cof_SwapInMatching = 1;
  ASSERT_TRUE(control->trySwapPieces(3, 2, 3, 1, false));
  recorder.clear();
  EXPECT_FALSE(control->trySwapPieces(0, 0, 1, 0, false));
  EXPECT_TRUE(recorder.entries().empty());
  director->setMatchState(GameState_Matching);
  EXPECT_FALSE(control->isCurrrentSwapPiecesEnable());

  MatchConfig::Cof_SwapInMatching = 2;
  EXPECT_TRUE(control->isCurrrentSwapPiecesEnable());
  director->setMatchState(GameState_DelayToNext);
  EXPECT_FALSE(control->isCurrrentSwapPiecesEnable());
  director->setMatchState(GameState_WaitSwap);
  // With two steps left, a second swap may join the one in flight, a third may not.
  pool->RemainStep = Zorvin::SafeInt(2);
  // No time has been ticked, so the swap from the top of the test is still open. One open swap
  // against two steps leaves room for this one; two against two leaves none.
  EXPECT_TRUE(control->trySwapPieces(0, 0, 1, 0, false));
  EXPECT_FALSE(control->trySwapPieces(0, 1, 1, 1, false));
  // A tap with as many swaps in flight as steps left is refused.
  at(0, 2)->EffectType = PiecesEffect_Bomb;
  EXPECT_FALSE(control->tryClickEffectPiecesMatch(0, 2));

  MatchConfig::Cof_SwapInMatching = 0;
  director->setMatchState(GameState_DelayToNext);
  EXPECT_TRUE(control->isCurrrentSwapPiecesEnable());
  pool->increaseGlobalSwapLock();
  EXPECT_FALSE(control->isCurrrentSwapPiecesEnable());
  pool->decreaseGlobalSwapLock();
}

// Two special pieces trigger each other without three in a row, so the swap costs a step where
// plain C and F would go back.
TEST_F(PiecesOperateControlTest, SpecialSwapsTriggerWithoutALine) {
  at(3, 2)->EffectType = PiecesEffect_Bomb;
  at(3, 1)->EffectType = PiecesEffect_Horizontal;
  ASSERT_TRUE(control->trySwapPieces(3, 2, 3, 1, false));
  const MatchSwap* swap = control->getInSwappingList().at(0);
  tick(MatchConfig::Cof_SwapPiecesTime + 0.001f);
  EXPECT_TRUE(swap->effectPiecesSwapMatch);
  EXPECT_EQ(pool->RemainStep.GetValue(), 4);
  EXPECT_EQ(director->MatchState(), GameState_Matching);
}

// The colour piece takes the colour of its partner as its aim. Aim and locks are set when the swap
// starts, before any tick, and the swap lock outlasts the strike.
TEST_F(PiecesOperateControlTest, ColourPieceWithPlainAimsAtItsColourAndHoldsTheSwapLock) {
  at(3, 2)->EffectType = PiecesEffect_Color;
  at(3, 2)->PiecesType = PiecesType_None;
  ASSERT_TRUE(control->trySwapPieces(3, 2, 3, 1, false));
  EXPECT_TRUE(pool->isGlobalSwapLocked());
  // The colour piece has already moved to (3,1) in the model; its partner was the F that stood
  // there.
  EXPECT_EQ(at(3, 1)->ColorMatchJoinType, PiecesType_F);
  EXPECT_TRUE(pool->isPiecesTypeBeColorAimLocked(PiecesType_F));
  const MatchSwap* swap = control->getInSwappingList().at(0);
  tick(MatchConfig::Cof_SwapPiecesTime + 0.001f);
  EXPECT_TRUE(swap->noneColorEffectSwapWithNormal);
  EXPECT_EQ(director->MatchState(), GameState_Matching);
  EXPECT_FALSE(control->isCurrrentSwapPiecesEnable());
  // The lock is still held after the strike, so the test gives it back itself.
  pool->decreaseGlobalSwapLock();
}

TEST_F(PiecesOperateControlTest, SquareTriggersOnlyInTheSquareMode) {
  // Swapping (2,1) with (2,0) completes the 2x2 of A at columns 1-2, rows 1-2.
  constexpr const char* square =
      "BAAC\n"
      "DAEF\n"
      "BCAE\n";
  for (int32_t mode : {1, 2}) {
    board(square);
    director->setMatchState(GameState_WaitSwap);
    MatchConfig::Cof_MatchSquare = mode;
    ASSERT_TRUE(control->trySwapPieces(2, 1, 2, 0, false));
    tick(MatchConfig::Cof_SwapPiecesTime + 0.001f);
    // In mode 2 the square strikes and takes a step, 5 to 4. In mode 1 it is no match, so all five
    // remain.
    EXPECT_EQ(pool->RemainStep.GetValue(), mode == 2 ? 4 : 5) << mode;
    // Lets the return flight of mode 1 end before the next pass builds a new board.
    tick(MatchConfig::Cof_SwapBackPiecesTime + 0.001f);
  }
}

// B moves from (2,2) to the empty (3,2) and makes no line there, so it comes back without using a
// step.
TEST_F(PiecesOperateControlTest, SwapIntoAnEmptyCellWhenAllowed) {
  MatchConfig::Cof_SwapWithEmptyPosEnable = true;
  board("AAB.\nDEAF\nBCDE\n");
  director->setMatchState(GameState_WaitSwap);
  Pieces* moved = at(2, 2);
  ASSERT_TRUE(control->trySwapPieces(2, 2, 3, 2, false));
  const MatchSwap* swap = control->getInSwappingList().at(0);
  EXPECT_TRUE(swap->swapWithEmptyTile);
  EXPECT_EQ(at(3, 2), moved);
  EXPECT_EQ(pool->getMatchItem(2, 2)->getMidOrderItem(), nullptr);
  // The first tick ends the way out, the second the way back.
  tick(MatchConfig::Cof_SwapPiecesTime + 0.001f);
  tick(MatchConfig::Cof_SwapBackPiecesTime + 0.001f);
  EXPECT_EQ(at(2, 2), moved);
  EXPECT_EQ(pool->RemainStep.GetValue(), 5);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

// The open swap refers to the earlier board, so initData() has to drop it. If it lived on, the
// ticks below would carry its outcome onto the new board.
TEST_F(PiecesOperateControlTest, ANewLevelDropsTheSwapsOfTheLevelBefore) {
  ASSERT_TRUE(control->trySwapPieces(3, 2, 3, 1, false));
  board(kBoard);
  control->initData();
  EXPECT_FALSE(control->isCurrentSwapHandling());
  tick(MatchConfig::Cof_SwapPiecesTime + MatchConfig::Cof_SwapBackPiecesTime);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  // This is the message of the original swap; a second one would mean the dropped swap still went
  // back.
  EXPECT_EQ(recorder.count(Msg_SwapPieces), 1);
}

}  // namespace
}  // namespace MatchThree
