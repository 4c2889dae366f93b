/*
 * Drives the cat control by hand through a cat's cycle: struck out of its nest, hidden, then shown
 * in a nest again or collected. Tests place nests around the middle cell, imitate the hit, and
 * call update in quarter-second steps while handleComplete tells whether the turn may settle. The
 * cases differ in which nests can take the cat: a neighbour, its own nest, none for now, or none
 * at all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "../Director/ScriptedBoardFixture.h"
#include "MatchThree/Elements/CatControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/Items/ItemCollection.h"
#include "MatchThree/Model/Items/ItemSingleCellBlockers.h"
#include "support/MessageRecorder.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

using Cell = std::pair<int32_t, int32_t>;

// No match control is ticked here, so changes between updates come from the cat control or from
// the test itself.
class CatControlTest : public ScriptedBoardFixture {
 protected:
  void SetUp() override {
    ScriptedBoardFixture::SetUp();
    // Half a second is exactly two updates of 0.25, with no rounding in binary floats, so tests
    // can count updates exactly.
    MatchConfig::Cof_Time_CatHide = 0.5f;
    MatchConfig::Cof_Time_CatAppear = 0.5f;
    MatchDataPool::setChessBoardSeed(9);
    // The cat's nest in the middle, free cells around it.
    board(
        "A.B\n"
        "...\n"
        "B.A\n");
    control = std::make_unique<CatControl>(pool);
  }
  // A nest made with withCat also puts a cat on the same cell, which catAt then finds.
  ItemCatNest* nest(int32_t column, int32_t row, int32_t nestLevel, bool withCat = false) {
    return dynamic_cast<ItemCatNest*>(
        pool->createElementAddToCBAndRecord(column, row, Ele_CatNest, nestLevel, withCat ? 1 : 0, 0, 0, 0));
  }
  ItemCat* catAt(int32_t column, int32_t row) const {
    return pool->getItemWithType<ItemCat>(column, row, Ele_Cat);
  }
  // What a hit on a nest holding a cat does to both.
  void hit(ItemCatNest* home, ItemCat* cat) {
    home->setItemLevel(home->ItemLevel() - 1);
    home->ExistCat = false;
    cat->intoHide();
  }
  // Updates with a quarter of a second until the turn may settle; the updates taken, or -1.
  int32_t updatesUntilComplete(int32_t most = 40) {
    // Completion is asked before each update, so 0 means the turn was free to settle at once. The
    // check after the loop covers the last update, and -1 is kept for a turn that is still held.
    for (int32_t n = 0; n < most; ++n) {
      if (control->handleComplete()) return n;
      control->update(0.25f);
    }
    return control->handleComplete() ? most : -1;
  }

  std::unique_ptr<CatControl> control;
};

TEST_F(CatControlTest, AHitCatHidesAndComesOutInARandomNeighbouringNest) {
  ItemCatNest* home = nest(1, 1, 2, true);
  ItemCatNest* up = nest(1, 2, 1);
  ItemCatNest* down = nest(1, 0, 1);
  nest(0, 1, 0);  // no levels left: never a hiding place
  ItemCat* cat = catAt(1, 1);
  ASSERT_NE(cat, nullptr);
  ASSERT_TRUE(home->ExistCat);
  // A cat sitting in its nest does not hold the turn; only hiding or appearing does.
  EXPECT_TRUE(control->handleComplete());

  hit(home, cat);
  std::vector<std::pair<ItemCat*, ItemCatNest*>> appeared;
  testsupport::MessageTap<MsgCatAppear> tap(
      [&](const MsgCatAppear& msg) { appeared.emplace_back(msg.itemCat, msg.itemCatNest); });
  // Hidden for half a second: two quarter-second updates, and it comes out on the third.
  for (int32_t n = 0; n < 2; ++n) {
    control->update(0.25f);
    EXPECT_FALSE(control->handleComplete());
    EXPECT_TRUE(cat->getIsHide());
  }
  control->update(0.25f);
  ASSERT_EQ(appeared.size(), 1u);
  ItemCatNest* chosen = appeared[0].second;
  EXPECT_EQ(appeared[0].first, cat);
  // The choice is random, so either neighbour with a level left is accepted and the later checks
  // follow the chosen one.
  EXPECT_TRUE(chosen == up || chosen == down);
  EXPECT_FALSE(cat->getIsHide());
  EXPECT_EQ(Cell(cat->Column, cat->Row), Cell(chosen->Column, chosen->Row));
  EXPECT_EQ(catAt(1, 1), nullptr);
  EXPECT_TRUE(chosen->ExistCat);
  EXPECT_FALSE(home->ExistCat);
  // The nest cannot be hit while the cat appears in it.
  EXPECT_TRUE(chosen->isBeMatchLocked());
  EXPECT_FALSE(control->handleComplete());
  // The appearance lasts 0.5 seconds, so two more quarter-second updates release both the turn and
  // the nest.
  EXPECT_EQ(updatesUntilComplete(), 2);
  EXPECT_FALSE(chosen->isBeMatchLocked());
}

TEST_F(CatControlTest, ACatWithNoUsableNeighbourReturnsToItsOwnNest) {
  ItemCatNest* home = nest(1, 1, 2, true);
  ItemCat* cat = catAt(1, 1);
  hit(home, cat);
  // After the hit the nest still has level 1, so recovering is the one thing that keeps the cat
  // out.
  home->setMatchRecoverState(MatchRecover_Ing);
  // Eight updates are two seconds, well past the hide and appear times together, so the wait is
  // not just a timer still running.
  EXPECT_EQ(updatesUntilComplete(8), -1) << "it waits for its nest to recover";
  EXPECT_TRUE(cat->getIsHide());
  home->setMatchRecoverState(MatchRecover_None);
  // Above 0 rules out both -1, a turn that never settles, and 0, a turn that was never held.
  EXPECT_GT(updatesUntilComplete(), 0);
  EXPECT_FALSE(cat->getIsHide());
  EXPECT_EQ(catAt(1, 1), cat);
  EXPECT_TRUE(home->ExistCat);
}

TEST_F(CatControlTest, NestsThatCannotTakeTheCatNowArePassedOver) {
  ItemCatNest* home = nest(1, 1, 1, true);
  ItemCatNest* recovering = nest(1, 2, 1);
  ItemCatNest* singleMatch = nest(2, 1, 1);
  recovering->setMatchRecoverState(MatchRecover_Ing);
  // The nest itself is untouched here; a state on its cell is enough to make the cat pass it over.
  pool->increaseStateAtColumnRow(2, 1, ChessBoardState_SingleMatch, 1);
  ItemCat* cat = catAt(1, 1);
  hit(home, cat);  // its own nest is down to level 0
  EXPECT_EQ(updatesUntilComplete(8), -1) << "the turn does not settle while the cat hides";
  EXPECT_TRUE(cat->getIsHide());
  // Only this block is lifted while the other nest keeps recovering, so a single nest is left and
  // the random choice has one outcome.
  pool->decreaseStateAtColumnRow(2, 1, ChessBoardState_SingleMatch, 1);
  EXPECT_GT(updatesUntilComplete(), 0);
  EXPECT_EQ(catAt(2, 1), cat);
  EXPECT_TRUE(singleMatch->ExistCat);
  EXPECT_FALSE(recovering->ExistCat);
}

// Unlike blocked nests, which make the cat wait, a missing nest and one at level 0 offer nothing
// to wait for, so the cat leaves the board and counts for its mission.
TEST_F(CatControlTest, ACatWithNoNestLeftIsCollectedForItsMission) {
  pool->missionTargetList[Mission_Cat] = 2;
  pool->missionProgressList[Mission_Cat] = 0;
  ItemCatNest* home = nest(1, 1, 1, true);
  nest(1, 0, 0);
  ItemCat* cat = catAt(1, 1);
  hit(home, cat);
  // The nest is taken off both the board and the type list, so the control cannot find it through
  // either.
  pool->deleteElement(home, DelFromChessBoard | DelFromTypeRecord);
  testsupport::MessageRecorder recorder;
  EXPECT_GT(updatesUntilComplete(), 0);
  EXPECT_EQ(pool->getElementCount(Ele_Cat), 0);
  EXPECT_EQ(cat->MatchState(), MatchState_MatchOver);
  EXPECT_EQ(recorder.count(Msg_ItemMatch), 1);
  // Being collected replaces coming out: the cat is matched once and no appearance is announced.
  EXPECT_EQ(recorder.count(Msg_CatAppear), 0);
  EXPECT_EQ(pool->missionProgressList[Mission_Cat], 1);
}

}  // namespace
}  // namespace MatchThree
