/*
 * Tests how new mushrooms grow on their ground cells through two controls that the director owns.
 * The counter hears of used steps and of hits. After a short countdown, and once no lock holds
 * back automatic changes, it adds to the grower's remainSpreadCount unless a hit came first. The
 * grower then starts one owed growth a frame, posts a message for it and reports itself busy until
 * the mushroom is in place. Most tests step the two controls by hand, counter before grower; the
 * last two play real moves.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Elements/NewMushroomControl.h"
#include "MatchThree/Elements/NewMushroomSpreadControl.h"
#include "MatchThree/Messages/MsgDispatch.h"
#include "MatchThree/Messages/MsgElement.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "StepChangeFixture.h"

namespace MatchThree {
namespace {

// Copies the ground and the new mushrooms of every growth message.
class GrowthCapture : public MsgDispatchDelegate {
 public:
  // The dispatcher is a singleton that is handed this raw pointer, so the destructor must take it
  // out again before the object is gone.
  GrowthCapture() { MsgDispatch::getInstance()->registMsgReceive(this); }
  ~GrowthCapture() override { MsgDispatch::getInstance()->removeMsgReceive(this); }
  void receiveMsg(MsgDispatchType msg, MsgBase* data) override {
    // The cast below is unchecked, so other messages have to be turned away first.
    if (msg != Msg_NewMushroomSpread) return;
    auto* spread = static_cast<MsgNewMushroomSpread*>(data);
    growths.emplace_back(spread->targetItem, *spread->itemList);
  }
  // Holds one entry for each growth, in posting order: the ground item, then the mushrooms grown
  // on it.
  std::vector<std::pair<ItemBase*, std::vector<ItemBase*>>> growths;
};

// Both controls driven by hand on a started level whose board waits for a move.
class NewMushroomTest : public StepChangeLevelFixture {
 protected:
  static constexpr float kDt = 0.0625f;

  void SetUp() override {
    StepChangeLevelFixture::SetUp();
    play(levelText(5, 4, 10, {{"1,0", "115,1"}, {"3,0", "115,1"}, {"2,1", "115,1"}}));
    counter = director->getNewMushroomControl();
    grower = director->getNewMushroomSpreadControl();
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(grower, nullptr);
  }
  void counterFrames(int32_t count) {
    for (int32_t i = 0; i < count; ++i) counter->update(kDt);
  }
  void growerFrames(int32_t count) {
    for (int32_t i = 0; i < count; ++i) grower->update(kDt);
  }
  // Refers to the pool's own list, so it changes as ground is removed. Copy it before a loop that
  // takes items away.
  const std::vector<ItemBase*>& grounds() const { return *pool->getElementList(Ele_NewMushroomGround); }
  // Only the sign of delta matters: a positive value adds one hold to each ground cell and any
  // other value removes one. Calls must be paired, or the cells stay taken.
  void holdGroundCells(int32_t delta) {
    for (ItemBase* ground : grounds()) {
      if (delta > 0)
        pool->increaseStateAtColumnRow(ground->Column, ground->Row, ChessboardState_WaitSwallow, 1);
      else
        pool->decreaseStateAtColumnRow(ground->Column, ground->Row, ChessboardState_WaitSwallow, 1);
    }
  }

  NewMushroomControl* counter = nullptr;
  NewMushroomSpreadControl* grower = nullptr;
  GrowthCapture capture;
};

TEST_F(NewMushroomTest, AStepThatLeftThemAloneGrowsOneMushroomOnAFreeGroundCell) {
  counter->happenConsumeStep();
  EXPECT_FALSE(counter->handleComplete());
  // The countdown lasts two frames. At its end the growth passes to the grower, and the counter no
  // longer holds the turn.
  counterFrames(2);
  EXPECT_EQ(grower->remainSpreadCount, 1);
  EXPECT_TRUE(counter->handleComplete());

  growerFrames(1);
  ASSERT_EQ(capture.growths.size(), 1u);
  ItemBase* ground = capture.growths[0].first;
  ASSERT_EQ(capture.growths[0].second.size(), 1u);
  ItemBase* mushroom = capture.growths[0].second[0];
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->ElementType(), Ele_NewMushroomGround);
  EXPECT_EQ(mushroom->ElementType(), Ele_NewMushroom);
  EXPECT_EQ(mushroom->ItemLevel(), 1);
  EXPECT_EQ(mushroom->getCell(), ground->getCell());
  // The debt is paid when a growth starts, not when it ends, so handleComplete has to watch the
  // running growth as well as the count.
  EXPECT_EQ(grower->remainSpreadCount, 0);
  EXPECT_FALSE(grower->handleComplete());

  // The mushroom was announced a frame ago, and by this frame it holds the cell's middle place.
  growerFrames(1);
  EXPECT_EQ(pool->getMidOrderItem(ground->Column, ground->Row, true), mushroom)
      << "it took the piece's place";
  // The cap of 20 frames, 1.25 s, makes a growth that never ends fail the test instead of hanging
  // it.
  for (int32_t i = 0; i < 20 && !grower->handleComplete(); ++i) growerFrames(1);
  EXPECT_TRUE(grower->handleComplete());
  EXPECT_FALSE(mushroom->isBeMatchLocked());
  EXPECT_EQ(capture.growths.size(), 1u) << "one growth owed, one grown";
}

TEST_F(NewMushroomTest, AHitBeforeTheChangeRanCancelsTheGrowthAndOneAfterItDoesNot) {
  enum When { BeforeTheCountdownEnds, WhileTheChangeWaitsForACalmBoard, AfterTheChangeRan };
  const std::pair<When, int32_t> cases[] = {
      {BeforeTheCountdownEnds, 0}, {WhileTheChangeWaitsForACalmBoard, 0}, {AfterTheChangeRan, 1}};
  for (const auto& [when, owed] : cases) {
    SCOPED_TRACE(when);
    // The grower is not updated in this test, so the growth owed from an earlier case would
    // otherwise stay in the count.
    grower->remainSpreadCount = 0;
    counter->happenConsumeStep();
    if (when == BeforeTheCountdownEnds) counterFrames(1);
    if (when == WhileTheChangeWaitsForACalmBoard) {
      // With the lock held the countdown still ends, but the change waits in needChangeTimes,
      // where a hit can still cancel it.
      pool->increaseStepConsumeAutoChangeLock();
      counterFrames(2);
      EXPECT_EQ(counter->needChangeTimes, 1);
    }
    if (when == AfterTheChangeRan) counterFrames(2);
    counter->happenNewMushroomOrGroundMatch(grounds()[0]);
    if (when == WhileTheChangeWaitsForACalmBoard) pool->decreaseStepConsumeAutoChangeLock();
    // Four frames are twice the countdown, so a growth that was not cancelled would have reached
    // the grower by now.
    counterFrames(4);
    EXPECT_EQ(grower->remainSpreadCount, owed);
    EXPECT_TRUE(counter->handleComplete());
  }
}

TEST_F(NewMushroomTest, TwoStepsBeforeTheBoardSettlesGrowTwoMushroomsOnTwoFrames) {
  // The lock lets both steps pile up as two waiting changes instead of the first running before
  // the second comes.
  pool->increaseStepConsumeAutoChangeLock();
  counter->happenConsumeStep();
  counter->happenConsumeStep();
  counterFrames(2);
  EXPECT_EQ(counter->needChangeTimes, 2);
  pool->decreaseStepConsumeAutoChangeLock();
  counterFrames(2);
  EXPECT_EQ(grower->remainSpreadCount, 2);

  growerFrames(1);
  EXPECT_EQ(capture.growths.size(), 1u);
  growerFrames(1);
  ASSERT_EQ(capture.growths.size(), 2u);
  EXPECT_EQ(grower->remainSpreadCount, 0);
  // The first mushroom occupies its ground cell, so the second growth has to choose another one.
  EXPECT_NE(capture.growths[0].first, capture.growths[1].first);
  EXPECT_EQ(pool->getElementCount(Ele_NewMushroom), 2);
}

TEST_F(NewMushroomTest, WithNoFreeGroundCellEveryOwedGrowthIsDropped) {
  holdGroundCells(1);
  grower->remainSpreadCount = 3;
  // One frame clears all three debts, not one a frame, so a full board cannot keep the turn open.
  growerFrames(1);
  EXPECT_EQ(grower->remainSpreadCount, 0);
  EXPECT_TRUE(grower->handleComplete());
  holdGroundCells(-1);
  // Free cells do not bring the dropped growths back.
  growerFrames(3);
  EXPECT_TRUE(capture.growths.empty());
}

TEST_F(NewMushroomTest, WithNoGroundLeftTheOwedGrowthsAreKeptButNothingGrows) {
  // Copied because takeItem changes the list that grounds() refers to.
  const std::vector<ItemBase*> all = grounds();
  for (ItemBase* ground : all) pool->takeItem(ground);
  grower->remainSpreadCount = 2;
  growerFrames(3);
  // Unlike a board whose ground is full, one without ground keeps the count at 2, yet
  // handleComplete still lets the turn end.
  EXPECT_EQ(grower->remainSpreadCount, 2);
  EXPECT_TRUE(capture.growths.empty());
  EXPECT_TRUE(grower->handleComplete());
}

class NewMushroomLevelPlay : public StepChangeLevelFixture {};

TEST_F(NewMushroomLevelPlay, MushroomsGrowOnTheGroundInPlay) {
  play(levelText(6, 6, 10, {{"0,0", "115,1"}, {"5,0", "115,1"}, {"2,2", "115,1"}, {"3,3", "115,1"}}));
  playMoves(4);
  EXPECT_GE(recorder.count(Msg_NewMushroomSpread), 1);
  for (ItemBase* mushroom : *pool->getElementList(Ele_NewMushroom)) {
    EXPECT_NE(pool->getFixedTypeItemSafe(mushroom->Column, mushroom->Row, Ele_NewMushroomGround), nullptr);
  }
}

TEST_F(NewMushroomLevelPlay, ABoardWithNoFreeGroundStillEndsItsTurnsWithGrowthsOwed) {
  // Every ground cell already holds a sturdy mushroom.
  play(levelText(6, 6, 10, {{"0,0", "115,1,116,5"}, {"5,0", "115,1,116,5"}, {"0,4", "115,1,116,5"}}));
  NewMushroomSpreadControl* grower = director->getNewMushroomSpreadControl();
  ASSERT_NE(grower, nullptr);
  for (int32_t move = 0; move < 3; ++move) {
    // Owed afresh before each move, because the turn before has already dropped its two.
    grower->remainSpreadCount = 2;
    playMoves(1);
    EXPECT_EQ(grower->remainSpreadCount, 0);
  }
  EXPECT_EQ(recorder.count(Msg_NewMushroomSpread), 0);
}

}  // namespace
}  // namespace MatchThree
