/*
 * Checks when BearInHoneyControl collects a bear from under honey, when it strikes leftover honey,
 * and where it puts random bears before play. The collection and strike tests change the honey or
 * the rules, call the control and compare item states, while the placement test fills the pool's
 * lists and runs only the setup call. Honey and bear share a cell, and it is the state of the
 * honey that decides whether the bear is held.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../Director/ScriptedBoardFixture.h"
#include "MatchThree/Elements/BearInHoneyControl.h"
#include "support/MessageRecorder.h"

namespace MatchThree {
namespace {

class BearInHoneyControlTest : public ScriptedBoardFixture {
 public:
  // Public because the lambdas in the case table get the fixture by reference, and a derived test
  // class may not use protected members through a reference to its base.
  MatchDataPool* store() const { return pool; }

 protected:
  ItemBase* honeyAt(int32_t column, int32_t row) {
    return pool->createElementAddToCBAndRecord(column, row, Ele_Honey, 1, 0, 0, 0, 0);
  }
  // Progress is set back to zero so that each case counts only its own bear.
  void bearMission(int32_t target) {
    pool->missionTargetList[Mission_BearInHoney] = target;
    pool->missionProgressList[Mission_BearInHoney] = 0;
  }
};

TEST_F(BearInHoneyControlTest, ABearIsCollectedOnceItsHoneyIsNoLongerIdle) {
  struct Case {
    const char* name;
    std::function<void(BearInHoneyControlTest&, ItemBase* honey)> tweak;
    bool collected;
  };
  const std::vector<Case> cases = {
      {"idle honey holds it", [](BearInHoneyControlTest&, ItemBase*) {}, false},
      {"honey starts matching",
       [](BearInHoneyControlTest&, ItemBase* h) { h->setMatchState(MatchState_Matching); }, true},
      {"honey gone",
       [](BearInHoneyControlTest& t, ItemBase* h) { t.store()->getMatchItem(1, 1)->removeItem(h); }, true},
      // The match control takes off only what is matched inside the zone.
      {"honey gone outside the match zone",
       [](BearInHoneyControlTest& t, ItemBase* h) {
         t.store()->getMatchItem(1, 1)->removeItem(h);
         // The zone now begins above the bear's row 1, so the bear stays although its honey is
         // gone.
         MatchDataPool::MZ_StartRow = 2;
       },
       false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    board(
        "A.CD\n"
        "B.DA\n"
        "CDAB\n");
    bearMission(1);
    ItemBase* honey = honeyAt(1, 1);
    ItemBase* bear = pool->createElementAddToCBAndRecord(1, 1, Ele_BearInHoney, 1, 0, 0, 0, 0);
    test.tweak(*this, honey);
    BearInHoneyControl control(pool);
    testsupport::MessageRecorder recorder;
    control.update(0.1f);
    EXPECT_EQ(pool->getElementCount(Ele_BearInHoney), test.collected ? 0 : 1);
    // The bear goes straight to MatchOver, and handleComplete is true right after the same update,
    // so a collected bear does not hold the turn.
    EXPECT_EQ(bear->MatchState(), test.collected ? MatchState_MatchOver : MatchState_None);
    EXPECT_EQ(recorder.count(Msg_ItemMatch), test.collected ? 1 : 0);
    EXPECT_EQ(pool->missionProgressList[Mission_BearInHoney], test.collected ? 1 : 0);
    EXPECT_TRUE(control.handleComplete());
  }
}

TEST_F(BearInHoneyControlTest, LeftoverHoneyIsStruckOnlyWhenTheRulesAskForIt) {
  for (const bool clear : {false, true}) {
    SCOPED_TRACE(clear);
    board(kPlainBoard);
    MatchConfig::Cof_HoneyBearClearWhenComplete = clear;
    MatchConfig::Cof_Time_HoneyAutoMatchDelay = 0.2f;
    ItemBase* first = honeyAt(0, 0);
    ItemBase* second = honeyAt(2, 1);
    BearInHoneyControl control(pool);
    EXPECT_EQ(control.strikeHoneyAutoMatch(), clear);
    EXPECT_EQ(first->isMatchStateNone(), !clear);
    EXPECT_EQ(second->isMatchStateNone(), !clear);
    // Struck honey keeps the control busy until the delay of 0.2 has run out; the three updates of
    // 0.1 below pass it.
    EXPECT_EQ(control.handleComplete(), !clear);
    // Nothing idle is left to strike.
    EXPECT_FALSE(control.strikeHoneyAutoMatch());
    for (int i = 0; i < 3; ++i) control.update(0.1f);
    EXPECT_TRUE(control.handleComplete());
  }
}

TEST_F(BearInHoneyControlTest, RandomBearsGoUnderHoneyWithAFreeCellUpToTheMission) {
  // Row 2 holds honey over a piece, over an empty level cell, over a fixed level piece and over two free
  // cells; a bear is already under one more honey.
  board(
      "A...\n"
      "....\n"
      "....\n");
  honeyAt(0, 2);
  honeyAt(1, 2);
  // The cell is blank on the board, so only this record keeps a bear out of it. The same goes for
  // the record of (2,2) below.
  pool->recordEmptyList.emplace_back(1, 2);
  honeyAt(2, 2);
  pool->recordWellSetPiecesPosList.emplace_back(2, 2);
  honeyAt(3, 2);
  honeyAt(0, 0);
  honeyAt(3, 0);
  pool->createElementAddToCBAndRecord(3, 0, Ele_BearInHoney, 1, 0, 0, 0, 0);
  // The target is far above what the board can hold, so the placing has to stop for lack of cells:
  // one bear already there plus two new ones make three.
  bearMission(9);
  MatchDataPool::setChessBoardSeed(17);
  BearInHoneyControl control(pool);
  control.readyBeforeInitChessBoard();
  // Only (3,2) and (0,0) had room; the walk ends without them.
  ASSERT_EQ(pool->getElementCount(Ele_BearInHoney), 3);
  EXPECT_NE(pool->getFixedTypeItem(3, 2, Ele_BearInHoney), nullptr);
  EXPECT_NE(pool->getFixedTypeItem(0, 0, Ele_BearInHoney), nullptr);
}

}  // namespace
}  // namespace MatchThree
