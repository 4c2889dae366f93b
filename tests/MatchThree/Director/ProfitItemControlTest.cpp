/*
 * Orders profit items on a board of three by three plain pieces and checks what they change:
 * steps, the double fish flag and special pieces put on cells. An order waits in a queue and is
 * applied in the WaitSwap state; placing specials moves the director to Matching and holds the
 * global swap lock until the put-in wait ends. Tests that place a second order therefore end the
 * wait and return to WaitSwap first. The message sent for each put-in is captured and compared
 * with the board.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/ProfitItemControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/Pieces.h"
#include "ScriptedBoardFixture.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

// Three by three of plain pieces, no three in a row.
constexpr const char* kSmallBoard =
    "ABC\n"
    "BCA\n"
    "CAB\n";

// A copy of one put-in message. Targets are kept as cells rather than piece pointers, so they
// still tell where the put-in happened after the board changes.
struct TakeEffect {
  bool doubleFish;
  int32_t addStep;
  std::string name;
  std::vector<CoordinateInt> targets;
};

class ProfitItemControlTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    ScriptedBoardFixture::SetUp();
    board(kSmallBoard, 5);
    control = director->getProfitItemControl();
    director->setMatchState(GameState_WaitSwap);
  }
  // The specials on the board, column by column.
  std::vector<PiecesEffectType> specials() const {
    std::vector<PiecesEffectType> out;
    for (int32_t column = 0; column < 3; ++column) {
      for (int32_t row = 0; row < 3; ++row) {
        // A cell without a piece is skipped before its effect is read.
        if (at(column, row) != nullptr && at(column, row)->EffectType != PiecesEffect_None)
          out.push_back(at(column, row)->EffectType);
      }
    }
    return out;
  }
  // Disables every cell but the listed ones.
  void onlyCells(const std::vector<CoordinateInt>& open) {
    std::vector<CoordinateInt> closed;
    for (int32_t column = 0; column < 3; ++column) {
      for (int32_t row = 0; row < 3; ++row) {
        if (!MatchDataPool::isContainCoordinate(open, column, row)) closed.emplace_back(column, row);
      }
    }
    director->addDisableProfitItemPosList(&closed);
  }

  ProfitItemControl* control = nullptr;
  // Declared before tap, whose callback writes here, so it is built earlier and destroyed later
  // than the tap.
  std::vector<TakeEffect> effects;
  testsupport::MessageTap<MsgProfitItemTakeEffect> tap{[this](const MsgProfitItemTakeEffect& m) {
    TakeEffect e{m.doubleFishEnable, m.addStepNum, m.putInfoName, {}};
    // The list may be null, and the entry then keeps an empty target list.
    if (m.targetPiecesList != nullptr) {
      for (const Pieces* p : *m.targetPiecesList) e.targets.emplace_back(p->Column, p->Row);
    }
    effects.push_back(e);
  }};
};

// Two items of three steps add 6, so 5 becomes 11. No piece changes, hence there is no put-in to
// wait for and the state stays WaitSwap.
TEST_F(ProfitItemControlTest, StepsAndDoubleFishAloneKeepTheBoardWaiting) {
  director->useProfitItem({{ProfitItem_AddStep3, 2}, {ProfitItem_DoubleFish, 1}}, false, "start");
  EXPECT_EQ(pool->RemainStep.GetValue(), 11);
  EXPECT_TRUE(pool->DoubleAmountFish);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_TRUE(effects[0].doubleFish);
  EXPECT_EQ(effects[0].addStep, 6);
  EXPECT_EQ(effects[0].name, "start");
  EXPECT_TRUE(effects[0].targets.empty());
  EXPECT_EQ(director->MatchState(), GameState_WaitSwap);
  EXPECT_FALSE(director->isNeedPutInProfitItem());
}

// BombAndLine counts as two specials and Fish as one, which makes three targets. The fixed cell
// serves the first of them, the bomb.
TEST_F(ProfitItemControlTest, PlacedSpecialsHoldTheBoardForThePutIn) {
  const std::vector<CoordinateInt> fixed{{0, 0}};
  director->useProfitItemFixedPosList({{ProfitItem_BombAndLine, 1}, {ProfitItem_Fish, 1}}, &fixed, false, "");
  ASSERT_EQ(effects.size(), 1u);
  ASSERT_EQ(effects[0].targets.size(), 3u);
  EXPECT_EQ(effects[0].targets[0], CoordinateInt(0, 0));  // the fixed cell first
  EXPECT_EQ(at(0, 0)->EffectType, PiecesEffect_Bomb);
  std::vector<PiecesEffectType> placed = specials();
  // The cells of the line and the fish are not fixed, so the effects are compared in enum order
  // instead of board order.
  std::sort(placed.begin(), placed.end());
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_EQ(placed[0], PiecesEffect_Fish);
  EXPECT_TRUE(placed[1] == PiecesEffect_Vertical || placed[1] == PiecesEffect_Horizontal);
  EXPECT_EQ(placed[2], PiecesEffect_Bomb);
  EXPECT_EQ(director->MatchState(), GameState_Matching);

  // Swaps wait for the put-in animation; the presentation may end it at once.
  EXPECT_TRUE(pool->isGlobalSwapLocked());
  EXPECT_FALSE(control->handleComplete());
  // Half the wait must not release the lock.
  control->update(MatchConfig::Cof_RandomChangeToEffectWaitTime / 2.0f);
  EXPECT_TRUE(pool->isGlobalSwapLocked());
  director->setPutInProfitItemWaitTime(0.0f);
  EXPECT_FALSE(pool->isGlobalSwapLocked());
  EXPECT_TRUE(control->handleComplete());
  // A second release would take the lock count below what was raised, so the call has to do
  // nothing when no wait is running.
  director->setPutInProfitItemWaitTime(0.0f);  // none runs: nothing to lower again
  EXPECT_FALSE(pool->isGlobalSwapLocked());
}

// Three bombs for two free cells: with NeedPutInAtOnce the order is all or nothing, so it stays
// queued, with no piece changed and no message sent.
TEST_F(ProfitItemControlTest, AnOrderThatMustFitAtOnceWaitsForRoom) {
  onlyCells({{0, 0}, {2, 2}});
  control->addProfitItem({{ProfitItem_Bomb, 3}}, true, "all");
  EXPECT_FALSE(control->handleProfitItemPutIn());
  EXPECT_TRUE(specials().empty());
  EXPECT_TRUE(control->isNeedPutInProfitItem());
  EXPECT_TRUE(effects.empty());

  // The same queued order is relaxed in place, so the next call fills the two free cells and keeps
  // the remainder, 3 - 2 = 1.
  control->waitPutInfoList.front()->NeedPutInAtOnce = false;
  EXPECT_TRUE(control->handleProfitItemPutIn());
  EXPECT_EQ(specials().size(), 2u);
  // One bomb is left over and waits for the next turn.
  ASSERT_TRUE(control->isNeedPutInProfitItem());
  EXPECT_EQ(control->waitPutInfoList.front()->getNeedPutInEffectPiecesCount(), 1);
}

// The limit case of the rule above: three bombs and three free cells must succeed, so the
// comparison may not demand a spare cell.
TEST_F(ProfitItemControlTest, AnOrderThatMustFitAtOnceTakesExactlyAsManyFreeCells) {
  onlyCells({{0, 0}, {1, 1}, {2, 2}});
  control->addProfitItem({{ProfitItem_Bomb, 3}}, true, "all");
  EXPECT_TRUE(control->handleProfitItemPutIn());
  EXPECT_EQ(specials(), (std::vector<PiecesEffectType>(3, PiecesEffect_Bomb)));
  EXPECT_FALSE(control->isNeedPutInProfitItem());
}

// The piece at (1,1) is already special, so the order moves on to (2,0). Both cells leave the
// fixed list, including the one that received nothing.
TEST_F(ProfitItemControlTest, AFixedCellThatCannotTakeASpecialIsUsedUpEmpty) {
  at(1, 1)->changePiecesEffect(PiecesEffect_Color);
  const std::vector<CoordinateInt> fixed{{1, 1}, {2, 0}};
  director->addProfieItemFixedPos(&fixed);
  director->useProfitItem({{ProfitItem_Color, 1}}, false, "");
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].targets, (std::vector<CoordinateInt>{{2, 0}}));
  EXPECT_TRUE(control->fixedPutInPosList.empty());
}

TEST_F(ProfitItemControlTest, AFixedCellOutsideTheMatchZoneGetsNothingFromAnEarlierPutIn) {
  // The first put-in finds every cell eligible and uses one.
  const std::vector<CoordinateInt> first{{0, 0}};
  director->useProfitItemFixedPosList({{ProfitItem_Bomb, 1}}, &first, false, "");
  // Ends the first wait and returns to WaitSwap, since a second order would otherwise stay queued.
  director->setPutInProfitItemWaitTime(0.0f);
  director->setMatchState(GameState_WaitSwap);

  // Later the match zone leaves column 2 (as after a focus move) and a piece there became special.
  at(2, 2)->changePiecesEffect(PiecesEffect_Color);
  // With the zone ending at column 1, the fixed cell (2,2) is outside, so the fish has to land in
  // column 0 or 1. Eligibility must be worked out anew for each put-in, or the result of the first
  // would still admit (2,2).
  MatchDataPool::MZ_EndColumn = 1;
  const std::vector<CoordinateInt> second{{2, 2}};
  director->useProfitItemFixedPosList({{ProfitItem_Fish, 1}}, &second, false, "");
  ASSERT_EQ(effects.size(), 2u);
  ASSERT_EQ(effects[1].targets.size(), 1u);
  EXPECT_LE(effects[1].targets[0].column, 1);
  EXPECT_EQ(at(2, 2)->EffectType, PiecesEffect_Color);
}

// Outside WaitSwap no cell counts as free, and an order stays queued instead of being lost.
TEST_F(ProfitItemControlTest, NothingHappensOutsideWaitSwapOrForEmptyLines) {
  director->setMatchState(GameState_Matching);
  EXPECT_EQ(director->getCouldChangeToEffectPiecesCount(), 0);
  control->addProfitItem({{ProfitItem_Bomb, 1}}, false, "");
  EXPECT_FALSE(control->handleProfitItemPutIn());
  EXPECT_TRUE(specials().empty());

  director->setMatchState(GameState_WaitSwap);  // the waiting order is applied on entering WaitSwap
  EXPECT_EQ(specials().size(), 1u);
  EXPECT_EQ(director->MatchState(), GameState_Matching);

  director->setPutInProfitItemWaitTime(0.0f);
  director->setMatchState(GameState_WaitSwap);
  // Drops the message of the bomb placed above, so that the check below concerns the empty lines
  // alone.
  effects.clear();
  // Lines with no positive count bring nothing.
  director->useProfitItem({{ProfitItem_Bomb, 0}, {ProfitItem_AddStep2, -4}, {ProfitItem_None, 3}}, false, "");
  EXPECT_TRUE(effects.empty());
  EXPECT_FALSE(director->isNeedPutInProfitItem());
  EXPECT_EQ(pool->RemainStep.GetValue(), 5);
  // Nine cells less the one that already holds the bomb.
  EXPECT_EQ(director->getCouldChangeToEffectPiecesCount(), 8);
}

}  // namespace
}  // namespace MatchThree
