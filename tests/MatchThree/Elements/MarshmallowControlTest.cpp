/*
 * Checks when a marshmallow grows at the end of a turn, and whether it becomes a new lump on a
 * neighbouring floor or a net over a lump. A test places items, reports a used step with
 * happenConsumeStep and then calls afterHandleComplete, which returns true if a growth began. The
 * control's update runs out the growth time, and handleComplete tells whether the turn may close.
 * Marks in the shared pool for hits and newly made lumps cancel the growth, so the tests set them
 * between the step and the settling. The last test plays a whole level instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MatchThree/Elements/MarshmallowControl.h"
#include "MatchThree/Messages/MsgElement.h"
#include "MatchThree/Model/Items/ItemMarshmallowLump.h"
#include "MatchThree/Model/Items/ItemMarshmallowNet.h"
#include "MatchThree/Model/MatchConfig.h"
#include "StepChangeFixture.h"
#include "support/BoardInvariants.h"
#include "support/MessageRecorder.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

constexpr const char* kBoard =
    "ABCD\n"
    "CDAB\n"
    "ABCD\n";

class MarshmallowControlTest : public StepChangeFixture {
 protected:
  void SetUp() override {
    StepChangeFixture::SetUp();
    reset();
  }
  // Gives a test a fresh board, control and message records, so that several cases can run in one
  // body. The 12 passed to reserveForLevel matches the board's 4 x 3 cells.
  void reset() {
    board(kBoard);
    control = std::make_unique<MarshmallowControl>(pool);
    control->reserveForLevel(12);
    recorder.clear();
    sources.clear();
  }
  ItemBase* lump(int32_t column, int32_t row) { return place(Ele_Marshmallow_Lump, column, row, 1); }
  bool settleAfterStep() {
    control->happenConsumeStep();
    return control->afterHandleComplete();
  }
  // Counts both kinds of growth, because the draw may pick either when both are possible.
  int32_t grown() const {
    return recorder.count(Msg_MarshmallowSpread) + recorder.count(Msg_MarshmallowGrow);
  }

  std::unique_ptr<MarshmallowControl> control;
  testsupport::MessageRecorder recorder;
  std::vector<ItemBase*> sources;
  // Keeps the lump that each spread came from, which a message count cannot show.
  testsupport::MessageTap<MsgMarshmallowSpread> tap{
      [this](const MsgMarshmallowSpread& m) { sources.push_back(m.sourceItem); }};
};

TEST_F(MarshmallowControlTest, GrowsOnceAfterAStepInWhichNoneWasHitOrMade) {
  struct Case {
    const char* name;
    bool step;
    // Runs after the step is reported and before the board settles, the span in which a hit or a
    // new lump counts against growth.
    void (*during)(MatchDataPool&);
    bool grows;
  };
  const Case cases[] = {
      {"left alone", true, [](MatchDataPool&) {}, true},
      {"a lump or net hit", true, [](MatchDataPool& p) { p.HadMarshmallowMatched = true; }, false},
      {"a gift became a lump", true, [](MatchDataPool& p) { p.CreateMarshmallowNum = 1; }, false},
      {"no step used", false, [](MatchDataPool&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    lump(1, 1);
    if (c.step) control->happenConsumeStep();
    c.during(*pool);
    EXPECT_EQ(control->afterHandleComplete(), c.grows);
    EXPECT_EQ(grown(), c.grows ? 1 : 0);
    // A growth takes the sum from 1 to 2 whichever kind was drawn.
    EXPECT_EQ(pool->getElementCount(Ele_Marshmallow_Lump) + pool->getElementCount(Ele_Marshmallow_Net),
              c.grows ? 2 : 1);
    // The marks are cleared even when they stopped the growth; otherwise one hit would hold back
    // later turns too.
    EXPECT_FALSE(pool->HadMarshmallowMatched);
    EXPECT_EQ(pool->CreateMarshmallowNum, 0);
    EXPECT_FALSE(control->marshmallowNeedDiffusion);
    EXPECT_EQ(control->usedStep, 0);
  }
}

// Whatever the draw, a growth that has one way open takes it: a net where no neighbour can take a lump
// (a floor item there is never replaced), a lump where the lump cannot take a net.
TEST_F(MarshmallowControlTest, EachGrowthFallsBackToTheOtherAndNeverCoversATakenFloor) {
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    reset();
    // Seeding comes after reset, so nothing drawn while the board is rebuilt can shift the draws
    // of the growth.
    MatchDataPool::setChessBoardSeed(seed);
    // A corner lump has two neighbours, (0, 1) and (1, 0). With ice on both, a net is the one
    // growth left: the free diagonal cell (1, 1) does not count as a neighbour.
    lump(0, 0);
    ItemBase* ice = place(Ele_Ice, 0, 1, 1);
    ItemBase* otherIce = place(Ele_Ice, 1, 0, 1);
    EXPECT_TRUE(settleAfterStep());
    EXPECT_EQ(recorder.count(Msg_MarshmallowGrow), 1);
    EXPECT_NE(pool->getFixedTypeItemSafe(0, 0, Ele_Marshmallow_Net), nullptr);
    EXPECT_EQ(pool->getBottomOrderItem(0, 1, true), ice);
    EXPECT_EQ(pool->getBottomOrderItem(1, 0, true), otherIce);

    // With the lump netted, the free floor at (1, 0) is the only way left.
    reset();
    MatchDataPool::setChessBoardSeed(seed);
    ItemBase* source = lump(0, 0);
    place(Ele_Marshmallow_Net, 0, 0, 1);
    ice = place(Ele_Ice, 0, 1, 1);
    EXPECT_TRUE(settleAfterStep());
    EXPECT_EQ(recorder.count(Msg_MarshmallowSpread), 1);
    EXPECT_EQ(pool->getBottomOrderItem(0, 1, true), ice);
    ItemBase* made = pool->getBottomOrderItem(1, 0, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ElementType(), Ele_Marshmallow_Lump);
    EXPECT_EQ(sources, std::vector<ItemBase*>{source});
  }
}

TEST_F(MarshmallowControlTest, NothingGrowsWithoutALumpOrWithoutRoomAndTheTurnCloses) {
  place(Ele_Marshmallow_Net, 2, 2, 1);
  // This is the random generator's state. Comparing it later shows that a turn without a lump
  // leaves the sequence of later draws alone.
  const uint64_t before = MatchDataPool::random_next;
  EXPECT_FALSE(settleAfterStep());
  EXPECT_EQ(MatchDataPool::random_next, before);  // no draw without a lump
  EXPECT_TRUE(control->handleComplete());

  reset();
  // Both ways are shut here: the lump already has its net and both neighbours hold ice. The turn
  // must still close, or the level would wait for a growth that cannot come.
  lump(0, 0);
  place(Ele_Marshmallow_Net, 0, 0, 1);
  place(Ele_Ice, 0, 1, 1);
  place(Ele_Ice, 1, 0, 1);
  EXPECT_FALSE(settleAfterStep());
  EXPECT_TRUE(control->handleComplete());
  EXPECT_EQ(grown(), 0);
}

// A net grows only over a lump whose cell has an idle, movable item in the middle and nothing above it.
TEST_F(MarshmallowControlTest, ANetNeedsAnIdleMovableItemOnAnOpenCell) {
  struct Case {
    const char* name;
    // Receives the pool and the middle piece at (0, 0), and spoils one condition for a net there.
    void (*block)(MatchDataPool&, Pieces*);
  };
  const Case cases[] = {
      {"matching", [](MatchDataPool&, Pieces* p) { p->setMatchState(MatchState_Matching); }},
      {"falling", [](MatchDataPool&, Pieces* p) { p->setDropState(DropState_Dropping); }},
      {"swapping", [](MatchDataPool&, Pieces* p) { p->BeInSwapping = true; }},
      {"combining", [](MatchDataPool&, Pieces* p) { p->BeInCombining = true; }},
      {"locked", [](MatchDataPool&, Pieces* p) { p->increaseBeMatchLock(); }},
      {"no middle item", [](MatchDataPool& l, Pieces* p) { l.deleteElement(p, DelFromChessBoard); }},
      {"under a curtain",
       [](MatchDataPool& l, Pieces* p) {
         l.increaseStateAtColumnRow(p->Column, p->Row, ChessBoardState_InvalidMatch, 1);
       }},
      {"outside the match zone", [](MatchDataPool&, Pieces*) { MatchDataPool::MZ_StartColumn = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The zone bound is static, so it does not go away with the board and is put back before each
    // case.
    MatchDataPool::MZ_StartColumn = 0;
    reset();
    lump(0, 0);
    // Ice on both neighbours rules out a new lump, so a growth here could only be the net that the
    // case blocks.
    place(Ele_Ice, 0, 1, 1);
    place(Ele_Ice, 1, 0, 1);
    c.block(*pool, at(0, 0));
    EXPECT_FALSE(settleAfterStep());
    EXPECT_EQ(grown(), 0);
  }
}

TEST_F(MarshmallowControlTest, AGrownMarshmallowIsOutOfReachForItsTimeAndOnlyALumpRaisesTheMission) {
  pool->missionTargetList[Mission_Marshmallow] = 5;
  pool->setMissionNeedRemoveAll(Mission_Marshmallow, true);
  ItemBase* source = lump(0, 0);
  // The net on the source forces a lump, the kind of growth that raises the target, here from 5 to
  // 6.
  place(Ele_Marshmallow_Net, 0, 0, 1);
  EXPECT_TRUE(settleAfterStep());
  // The draw picks one of the two free neighbours, so both are tried. The cast gives null for an
  // empty floor or another type, which leads on to the second cell.
  auto* made = dynamic_cast<ItemMarshmallowLump*>(pool->getBottomOrderItem(0, 1, true));
  if (made == nullptr) made = dynamic_cast<ItemMarshmallowLump*>(pool->getBottomOrderItem(1, 0, true));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(sources, std::vector<ItemBase*>{source});
  EXPECT_EQ(pool->missionTargetList[Mission_Marshmallow], 6);
  EXPECT_TRUE(made->IsGrowing);
  EXPECT_TRUE(made->isBeMatchLocked());
  EXPECT_FALSE(control->handleComplete());
  // The cast drops a part of a frame, and the extra frame makes up for it, so the whole growth
  // time passes.
  frames(*control, static_cast<int32_t>(MatchConfig::Cof_Time_MarshmallowSpread / kDt) + 1);
  EXPECT_TRUE(control->handleComplete());
  EXPECT_FALSE(made->IsGrowing);
  EXPECT_FALSE(made->isBeMatchLocked());
  EXPECT_FALSE(control->afterHandleComplete());  // the step is used up
  // Once every mission is met the level is won: a new lump leaves the target as it stands.
  pool->missionProgressList[Mission_Marshmallow] = 6;
  // The level counts as won when its missions are all met, so this one gets ample progress too.
  // Otherwise the new lump would raise the target from 6 to 7.
  pool->missionProgressList[Mission_ColorF] = 99;
  place(Ele_Marshmallow_Net, made->Column, made->Row, 1);  // no net can grow, so a lump does
  EXPECT_TRUE(settleAfterStep());
  EXPECT_EQ(recorder.count(Msg_MarshmallowSpread), 2);
  EXPECT_EQ(pool->missionTargetList[Mission_Marshmallow], 6);

  // A net over the new lump (the only way left once both neighbours hold floors) leaves the target.
  reset();
  pool->missionTargetList[Mission_Marshmallow] = 5;
  pool->setMissionNeedRemoveAll(Mission_Marshmallow, true);
  lump(0, 0);
  place(Ele_Ice, 0, 1, 1);
  place(Ele_Ice, 1, 0, 1);
  EXPECT_TRUE(settleAfterStep());
  auto* net = dynamic_cast<ItemMarshmallowNet*>(pool->getFixedTypeItemSafe(0, 0, Ele_Marshmallow_Net));
  ASSERT_NE(net, nullptr);
  EXPECT_TRUE(net->IsGrowing);
  EXPECT_EQ(pool->missionTargetList[Mission_Marshmallow], 5);
}

TEST_F(MarshmallowControlTest, ASecondStepBeforeTheBoardSettledGrowsOnTheNextFrame) {
  lump(1, 1);
  control->happenConsumeStep();
  // The second step arrives while the first is still unsettled, so the growth owed is flagged and
  // left to update instead of afterHandleComplete. The flag keeps the turn open until the next
  // frame, and the two steps give one growth there.
  control->happenConsumeStep();
  EXPECT_TRUE(control->marshmallowNeedDiffusion);
  EXPECT_FALSE(control->handleComplete());
  frames(*control, 1);
  EXPECT_EQ(grown(), 1);
  EXPECT_FALSE(control->marshmallowNeedDiffusion);
}

class MarshmallowLevelTest : public StepChangeLevelFixture {};

TEST_F(MarshmallowLevelTest, UntouchedMarshmallowGrowsDuringPlay) {
  play(levelText(6, 6, 12, {{"0,0", "38,1"}, {"5,1", "38,1"}, {"5,2", "38,1"}}));
  playMoves(8);
  // The number of growths depends on which moves leave the marshmallows alone, so the test asks
  // for at least one of either kind.
  EXPECT_GT(recorder.count(Msg_MarshmallowSpread) + recorder.count(Msg_MarshmallowGrow), 0);
}

}  // namespace
}  // namespace MatchThree
