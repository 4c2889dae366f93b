/*
 * Checks when black and white chocolate spread after a used move, what holds the spread back and
 * which neighbouring piece it takes. Most tests put chocolate in place of a piece, report a used
 * step and ask afterHandleComplete, whose answer tells whether anything spread or grew; frames
 * then run the growth to its end. A tap copies each spread message into a list, and a recorder
 * keeps the order of messages. The marks for chocolate hit or made during a move live in the
 * shared pool. The last test reaches the same behaviour through played moves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MatchThree/Elements/ChocolateControl.h"
#include "MatchThree/Elements/CustomMarkControl.h"
#include "MatchThree/Messages/MsgElement.h"
#include "MatchThree/Messages/MsgMatch.h"
#include "MatchThree/Model/Items/ItemSingleCellBlockers.h"
#include "MatchThree/Model/Items/ItemWhiteChoc.h"
#include "MatchThree/Model/MatchConfig.h"
#include "StepChangeFixture.h"
#include "support/BoardInvariants.h"
#include "support/MessageRecorder.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

// No letter stands next to itself in a row or column, so the board holds no ready match that could
// disturb a test.
constexpr const char* kBoard =
    "ABCD\n"
    "CDAB\n"
    "ABCD\n";

// What one spread message carried. The cell is read while the message is being sent, so it keeps
// the place where the new chocolate appeared.
struct Spread {
  ItemBase* source;
  Pieces* covered;
  ItemBase* chocolate;
  CoordinateInt cell;
};

class ChocolateControlTest : public StepChangeFixture {
 protected:
  void SetUp() override {
    StepChangeFixture::SetUp();
    reset();
  }
  // Starts over with a fresh board and a control that knows of no used step, so table cases do not
  // affect each other. The recorder is left alone; a test that counts messages per case clears it
  // itself. The 12 equals the four by three cells of the board.
  void reset() {
    board(kBoard);
    control = std::make_unique<ChocolateControl>(pool);
    control->reserveForLevel(12);
    spreads.clear();
  }
  // Puts an element where the cell's piece stood.
  ItemBase* replace(MyElement element, int32_t column, int32_t row, int32_t level = 1) {
    // The piece is taken off the board and out of the type record first, so the cell is empty for
    // the element and the piece no longer counts.
    pool->deleteElement(at(column, row), DelFromChessBoard | DelFromTypeRecord);
    return place(element, column, row, level);
  }
  // A used step and the settled board's question.
  bool settleAfterStep() {
    // The step has to be reported first: asked without a new step, afterHandleComplete answers
    // false and nothing spreads.
    control->happenConsumeStep();
    return control->afterHandleComplete();
  }
  // The cast cuts off the fraction and the added frame makes up for it: a time worth 2.5 frames
  // becomes 2, then 3, so the configured time has surely passed.
  int32_t frameCountFor(float seconds) const { return static_cast<int32_t>(seconds / kDt) + 1; }

  std::unique_ptr<ChocolateControl> control;
  testsupport::MessageRecorder recorder;
  std::vector<Spread> spreads;
  // Declared after the list it fills, so it is destroyed before the list.
  testsupport::MessageTap<MsgChocolateSpread> tap{[this](const MsgChocolateSpread& m) {
    spreads.push_back({m.sourceItem, m.beCoveredPieces, m.newChocolate,
                       CoordinateInt(m.newChocolate->Column, m.newChocolate->Row)});
  }};
};

// Each colour of chocolate spreads unless a chocolate of that colour was hit or made during the move.
TEST_F(ChocolateControlTest, EachColourSpreadsOnlyAfterAMoveThatNeitherHitNorMadeIt) {
  // One move as the pool sees it: during sets the marks that the move would leave behind, and the
  // two flags say which colour is expected to spread.
  struct Case {
    const char* name;
    void (*during)(MatchDataPool&);
    bool black;
    bool white;
  };
  const Case cases[] = {
      {"left alone", [](MatchDataPool&) {}, true, true},
      {"black hit", [](MatchDataPool& p) { p.HadChocolateMatched = true; }, false, true},
      {"black made", [](MatchDataPool& p) { p.CreateChocolateNum = 1; }, false, true},
      {"white hit", [](MatchDataPool& p) { p.HadWhiteChocMatched = true; }, true, false},
      {"white made", [](MatchDataPool& p) { p.CreateWhiteChocNum = 2; }, true, false},
      {"both hit",
       [](MatchDataPool& p) {
         p.HadChocolateMatched = true;
         p.HadWhiteChocMatched = true;
       },
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    recorder.clear();
    // The two chocolates stand in opposite corners and share no neighbour, so neither can take the
    // other's piece.
    replace(Ele_Chocolate, 0, 0);
    auto* white = dynamic_cast<ItemWhiteChoc*>(replace(Ele_WhiteChoc, 3, 2));
    control->happenConsumeStep();
    // The marks go in between the reported step and the question, so they count as part of this
    // move.
    c.during(*pool);
    EXPECT_EQ(control->afterHandleComplete(), c.black || c.white);
    // For "left alone" this gives two chocolates of each colour, one growth and two spreads. For
    // "black hit" the black count stays at 1, while the white one still grows and spreads, which
    // makes one spread.
    EXPECT_EQ(pool->getElementCount(Ele_Chocolate), c.black ? 2 : 1);
    // The lone level-1 white chocolate grows and, now at level 2, spreads in the same pass.
    EXPECT_EQ(pool->getElementCount(Ele_WhiteChoc), c.white ? 2 : 1);
    EXPECT_EQ(white->ItemLevel(), c.white ? 2 : 1);
    EXPECT_EQ(recorder.count(Msg_ChocolateGrow), c.white ? 1 : 0);
    EXPECT_EQ(recorder.count(Msg_ChocolateSpread), (c.black ? 1 : 0) + (c.white ? 1 : 0));
    // The pass clears the marks even when they held a spread back, so the next move starts without
    // them.
    EXPECT_FALSE(pool->HadChocolateMatched || pool->HadWhiteChocMatched);
    EXPECT_EQ(pool->CreateChocolateNum + pool->CreateWhiteChocNum, 0);
    EXPECT_FALSE(control->blackChocolateNeedDiffusion || control->WhiteChocolateNeedDiffusion);
    for (const Spread& s : spreads) {
      EXPECT_TRUE(MatchDataPool::checkTwoPosAdjacent(s.cell, CoordinateInt(s.source->Column, s.source->Row)));
      EXPECT_EQ(s.chocolate->ItemLevel(), 1);
      EXPECT_EQ(pool->getMidOrderItem(s.cell.column, s.cell.row, true), s.chocolate);
      // The covered piece is taken out of the pool, not just hidden below the chocolate, so its id
      // finds nothing.
      EXPECT_EQ(pool->getPiecesWithID(s.covered->ObjUUID()), nullptr);
    }
  }
}

// A piece that is busy, a dice, under a cover or on a cell kept from matching is never covered; a special
// is covered only when no plain piece borders the chocolate.
TEST_F(ChocolateControlTest, PlainPiecesAreCoveredFirstAndBusyOrCoveredOnesNever) {
  // One reason why a piece cannot be covered; block applies it to the plain neighbour at (0, 1).
  struct Case {
    const char* name;
    void (*block)(MatchDataPool&, Pieces*);
  };
  const Case blocked[] = {
      {"dice", [](MatchDataPool&, Pieces* p) { p->EffectType = PiecesEffect_Dice; }},
      {"under a vine",
       [](MatchDataPool& l, Pieces* p) {
         l.createElementAddToCBAndRecord(p->Column, p->Row, Ele_Vine, 1, 0, 0, 0, 0);
       }},
      {"falling", [](MatchDataPool&, Pieces* p) { p->setDropState(DropState_Dropping); }},
      {"matching", [](MatchDataPool&, Pieces* p) { p->setMatchState(MatchState_Matching); }},
      {"swapping", [](MatchDataPool&, Pieces* p) { p->BeInSwapping = true; }},
      {"combining", [](MatchDataPool&, Pieces* p) { p->BeInCombining = true; }},
      {"locked by an effect", [](MatchDataPool&, Pieces* p) { p->increaseBeEffectMatchLock(); }},
      {"reserved for a hit",
       [](MatchDataPool& l, Pieces* p) {
         l.increaseStateAtColumnRow(p->Column, p->Row, ChessBoardState_SingleMatch, 1);
       }},
      {"under a curtain",
       [](MatchDataPool& l, Pieces* p) {
         l.increaseStateAtColumnRow(p->Column, p->Row, ChessBoardState_InvalidMatch, 1);
       }},
      {"outside the match zone", [](MatchDataPool&, Pieces*) { MatchDataPool::MZ_EndRow = 0; }},
  };
  // The corner chocolate borders (0, 1) and (1, 0); (1, 0) holds a bomb.
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    reset();
    // The plain piece has to win by rule and not by a lucky draw, so five seeds must all give the
    // same cell.
    MatchDataPool::setChessBoardSeed(seed);
    replace(Ele_Chocolate, 0, 0);
    at(1, 0)->EffectType = PiecesEffect_Bomb;
    EXPECT_TRUE(settleAfterStep());
    ASSERT_EQ(spreads.size(), 1u);
    EXPECT_EQ(spreads[0].cell, CoordinateInt(0, 1)) << seed;
  }
  for (const Case& c : blocked) {
    SCOPED_TRACE(c.name);
    // The zone bounds are static and outlive a case, so the top row, 2, is put back before the
    // next board is built.
    MatchDataPool::MZ_EndRow = 2;
    reset();
    replace(Ele_Chocolate, 0, 0);
    Pieces* bomb = at(1, 0);
    bomb->EffectType = PiecesEffect_Bomb;
    // With the plain piece shut out, the bomb at (1, 0) is the one neighbour left, so covering it
    // proves both that the block works and that a special serves as fallback.
    c.block(*pool, at(0, 1));
    EXPECT_TRUE(settleAfterStep());
    ASSERT_EQ(spreads.size(), 1u);
    EXPECT_EQ(spreads[0].covered, bomb);
  }
}

// The dice and the wood box fill both cells next to the corner. The answer is then false although
// a step was used, and handleComplete is true, so the chocolate does not hold up the turn.
TEST_F(ChocolateControlTest, WithNoCoverableNeighbourNothingSpreadsAndTheTurnCloses) {
  replace(Ele_Chocolate, 0, 0);
  at(0, 1)->EffectType = PiecesEffect_Dice;
  replace(Ele_WoodBox, 1, 0);
  EXPECT_FALSE(settleAfterStep());
  EXPECT_TRUE(control->handleComplete());
  EXPECT_EQ(recorder.count(Msg_ChocolateSpread), 0);
  EXPECT_EQ(pool->getElementCount(Ele_Chocolate), 1);
}

// The board holds no chocolate, so the machine must be the source. In a mission to remove all
// chocolate the new one also has to go, which raises the target from 3 to 4.
TEST_F(ChocolateControlTest, AMachineAloneSpreadsBlackChocolateThatStaysOutOfReachWhileItGrows) {
  ItemBase* machine = replace(Ele_ChocMachine, 1, 1);
  pool->missionTargetList[Mission_Chocolate] = 3;
  pool->setMissionNeedRemoveAll(Mission_Chocolate, true);
  EXPECT_TRUE(settleAfterStep());
  ASSERT_EQ(spreads.size(), 1u);
  EXPECT_EQ(spreads[0].source, machine);
  auto* chocolate = dynamic_cast<ItemChocolate*>(spreads[0].chocolate);
  ASSERT_NE(chocolate, nullptr);
  EXPECT_EQ(pool->missionTargetList[Mission_Chocolate], 4);
  EXPECT_TRUE(chocolate->IsGrowing);
  // The lock keeps matches away from the new chocolate while it grows. It is released together
  // with the growing flag, and until then handleComplete reports unfinished work.
  EXPECT_TRUE(chocolate->isBeMatchLocked());
  EXPECT_FALSE(control->handleComplete());
  frames(*control, frameCountFor(MatchConfig::Cof_Time_ChocolateSpread));
  EXPECT_TRUE(control->handleComplete());
  EXPECT_FALSE(chocolate->IsGrowing);
  EXPECT_FALSE(chocolate->isBeMatchLocked());
  // The board settles again: the step is used up, so no second spread.
  EXPECT_FALSE(control->afterHandleComplete());
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  // Without a remove-all mission the target stays.
  pool->setMissionNeedRemoveAll(Mission_Chocolate, false);
  EXPECT_TRUE(settleAfterStep());
  EXPECT_EQ(pool->missionTargetList[Mission_Chocolate], 4);
  // Once every mission is met the level is won: a spread leaves the target as it stands.
  pool->setMissionNeedRemoveAll(Mission_Chocolate, true);
  // Progress 4 meets the target of 4, and 99 is there so that the colour mission does not stay
  // open either.
  pool->missionProgressList[Mission_Chocolate] = 4;
  pool->missionProgressList[Mission_ColorF] = 99;
  EXPECT_TRUE(settleAfterStep());
  EXPECT_EQ(pool->missionTargetList[Mission_Chocolate], 4);
}

// Growth runs before the spread within one pass. The level 1 chocolate reaches level 2 first, so
// either of the two may be the source, and the test accepts both.
TEST_F(ChocolateControlTest, WhiteChocolateGrowsOneAtLevelOneAndSpreadsFromLevelTwo) {
  auto* one = dynamic_cast<ItemWhiteChoc*>(replace(Ele_WhiteChoc, 0, 0, 1));
  auto* two = dynamic_cast<ItemWhiteChoc*>(replace(Ele_WhiteChoc, 3, 2, 2));
  std::vector<ItemBase*> grown;
  testsupport::MessageTap<MsgChocolateGrow> growTap{
      [&grown](const MsgChocolateGrow& m) { grown.push_back(m.itemChocolate); }};
  EXPECT_TRUE(settleAfterStep());
  // The comparison covers the whole list, so it also shows that the chocolate already at level 2
  // did not grow.
  EXPECT_EQ(grown, std::vector<ItemBase*>{one});
  EXPECT_EQ(one->ItemLevel(), 2);
  EXPECT_TRUE(one->IsGrowing);
  EXPECT_TRUE(one->isBeMatchLocked());
  EXPECT_EQ(two->ItemLevel(), 2);
  ASSERT_EQ(spreads.size(), 1u);
  EXPECT_TRUE(spreads[0].source == one || spreads[0].source == two);
  EXPECT_EQ(spreads[0].chocolate->ElementType(), Ele_WhiteChoc);
  EXPECT_EQ(spreads[0].chocolate->ItemLevel(), 1);
  // Compares the full sequence, so an extra message fails the test just as a swapped order does.
  const std::vector<MsgDispatchType> order{Msg_ChocolateGrow, Msg_ChocolateSpread};
  EXPECT_EQ(recorder.types(), order);
  frames(*control, frameCountFor(MatchConfig::Cof_Time_ChocolateGrow));
  EXPECT_FALSE(one->IsGrowing);
  EXPECT_FALSE(one->isBeMatchLocked());
  // The next pass grows the new one; the two at level 2 stay.
  grown.clear();
  EXPECT_TRUE(settleAfterStep());
  // A further spread is appended to the list, so index 0 still names the chocolate made in the
  // first pass, which was the one left at level 1.
  EXPECT_EQ(grown, std::vector<ItemBase*>{spreads[0].chocolate});
}

// The first step is still waiting for its check when the second is reported. The control then
// requests a spread at once, which turns handleComplete false, and the next update carries it out.
TEST_F(ChocolateControlTest, ASecondStepBeforeTheBoardSettledSpreadsOnTheNextFrame) {
  replace(Ele_Chocolate, 0, 0);
  control->happenConsumeStep();
  EXPECT_TRUE(control->handleComplete());
  control->happenConsumeStep();
  EXPECT_TRUE(control->blackChocolateNeedDiffusion);
  EXPECT_FALSE(control->handleComplete());
  frames(*control, 1);
  EXPECT_EQ(recorder.count(Msg_ChocolateSpread), 1);
  // The second step's own check comes when the board settles.
  frames(*control, frameCountFor(MatchConfig::Cof_Time_ChocolateSpread));
  EXPECT_TRUE(control->afterHandleComplete());
  EXPECT_EQ(recorder.count(Msg_ChocolateSpread), 2);
  // Both steps have had their spread, so none is left over for a later pass.
  EXPECT_EQ(control->usedStep, 0);
}

TEST_F(ChocolateControlTest, AMarkedPieceCoveredByChocolateIsReportedBeforeTheSpread) {
  director->setCustomMarkInfo(0.0f);
  replace(Ele_Chocolate, 0, 0);
  // The wood box closes off (1, 0), so the marked piece at (0, 1) is the one that gets covered,
  // whatever the seed.
  replace(Ele_WoodBox, 1, 0);
  Pieces* marked = at(0, 1);
  marked->CustomMark = 1;
  std::vector<CustomMarkCollectTypeEnum> kinds;
  testsupport::MessageTap<MsgCustomMarkCollect> markTap{[&kinds, marked](const MsgCustomMarkCollect& m) {
    // The message holds a pointer to the list, so it is checked before it is read. A failed
    // assertion leaves just this callback.
    ASSERT_NE(m.collectMarkPiecesList, nullptr);
    EXPECT_EQ(*m.collectMarkPiecesList, std::vector<Pieces*>{marked});
    kinds.push_back(m.collectType);
  }};
  EXPECT_TRUE(settleAfterStep());
  EXPECT_EQ(kinds, std::vector<CustomMarkCollectTypeEnum>{CustomMarkCollect_ChocoalteSwallow});
  const std::vector<MsgDispatchType> order{Msg_CustomMarkCollect, Msg_ChocolateSpread};
  EXPECT_EQ(recorder.types(), order);
}

class ChocolateLevelTest : public StepChangeLevelFixture {};

// Played through the director: the chocolate that the moves leave alone takes pieces over, and every turn
// ends on a settled board.
TEST_F(ChocolateLevelTest, UntouchedChocolateSpreadsDuringPlay) {
  play(levelText(6, 6, 12, {{"0,0", "22,1"}, {"5,0", "26,1"}, {"5,3", "31,1"}}));
  playMoves(8);
  // How often chocolate spreads depends on the swaps that are played, so the test asks for at
  // least one spread and one growth instead of exact numbers.
  EXPECT_GT(recorder.count(Msg_ChocolateSpread), 0);
  EXPECT_GT(recorder.count(Msg_ChocolateGrow), 0);
}

}  // namespace
}  // namespace MatchThree
