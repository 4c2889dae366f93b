/*
 * Drives the shared control for obstacles that leave new elements around them when they break,
 * through a small probe subclass that lays ice. A broken obstacle is first recorded by
 * happenTargetItemMatch. The next update turns the record into a waiting entry with its created or
 * raised items, which are locked against matching. Later updates run the delay down, and then the
 * items join the board, lose the entry's lock and the break is announced. The tests step this path
 * frame by frame and look into the control's lists between steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BreakPlayFixture.h"
#include "MatchThree/Elements/ItemBreakControl.h"
#include "MatchThree/Model/ItemBase.h"
#include "support/BoardFromText.h"
#include "support/MatchControlFixture.h"
#include "support/MessageRecorder.h"

namespace MatchThree {
namespace {

// Leaves ice of level 2 on the obstacle's cell and its left and right neighbours.
class ProbeBreakControl : public ItemBreakControl {
 public:
  // The order of the offsets matters to the tests: items are listed as own cell, left, right, so a
  // break on (1,1) gives (1,1), (0,1), (2,1).
  explicit ProbeBreakControl(MatchDataPool* level) : ItemBreakControl(level) {
    breakRangeOffsetPos = {{0, 0}, {-1, 0}, {1, 0}};
    breakEleType = Ele_FlowerPot;
    breakCreateEleType = Ele_Ice;
    breakCreateEleLevel = 2;
    breakCreateMissionType = Mission_Ice;
    breakDuration = 0.25f;
  }
};

// Holds a three-row, four-column board and a probe control on its pool. The control is ticked
// directly, so nothing else moves between the steps of a test.
class ItemBreakControlTest : public MatchControlFixture {
 protected:
  void SetUp() override {
    MatchControlFixture::SetUp();
    board(
        "ABAB\n"
        "BABA\n"
        "ABAB\n");
    control = std::make_unique<ProbeBreakControl>(pool);
  }
  ItemBase* put(int32_t column, int32_t row, MyElement element, int32_t level) {
    return testsupport::putElementOver(*pool, column, row, element, level);
  }
  // An obstacle hit down to level 0 and matching, handed to the control as the match control would.
  ItemBase* broken(int32_t column, int32_t row) {
    // The obstacle is created with level 1 and then lowered by hand, as the control takes it only
    // at level 0 and in a matching state. Both must be set before the call, because the check is
    // made there.
    ItemBase* pot = put(column, row, Ele_FlowerPot, 1);
    pot->setItemLevel(0);
    pot->setMatchState(MatchState_Matching);
    control->happenTargetItemMatch(pot);
    return pot;
  }
  // Time advances in whole frames of kDt, so a delay of 0.25 s takes four of these steps.
  void tickControl(int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) control->update(kDt);
  }
  // Counts by the element index, which includes ice that has been created but is not yet on the
  // board.
  int32_t iceCount() const {
    const std::vector<ItemBase*>* list = pool->getElementList(Ele_Ice);
    return list == nullptr ? 0 : static_cast<int32_t>(list->size());
  }

  std::unique_ptr<ProbeBreakControl> control;
};

// A recorded break makes the control incomplete right after the call, before any update; an
// ignored one leaves it complete. The following tick moves the record on to the waiting list.
TEST_F(ItemBreakControlTest, RecordsOnlyObstaclesHitDownToLevelZeroAndMatching) {
  struct Case {
    const char* name;
    int32_t level;
    MatchState state;
    bool recorded;
  };
  const Case cases[] = {
      {"hit but still standing", 1, MatchState_Matching, false},
      {"level 0 but idle", 0, MatchState_None, false},
      {"level 0 and matching", 0, MatchState_Matching, true},
      {"level 0 and match over", 0, MatchState_MatchOver, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh control for each case keeps the waiting entry of an earlier case out of the size
    // checked below.
    control = std::make_unique<ProbeBreakControl>(pool);
    ItemBase* pot = put(1, 1, Ele_FlowerPot, 2);
    pot->setItemLevel(c.level);
    pot->setMatchState(c.state);
    control->happenTargetItemMatch(pot);
    EXPECT_EQ(control->handleComplete(), !c.recorded);
    tickControl(1);
    EXPECT_EQ(control->waitBreakTakeEffectList.size(), c.recorded ? 1u : 0u);
  }
  // A null item is accepted and adds no record. The list was already empty, since the tick of the
  // last case had worked off its record.
  control->happenTargetItemMatch(nullptr);
  EXPECT_TRUE(control->recordBreakItemList.empty());
}

TEST_F(ItemBreakControlTest, NewItemsCountAtOnceButJoinTheBoardWhenTheDelayHasRunOut) {
  elementtest::BreakOverCapture over(pool);
  ItemBase* pot = broken(1, 1);
  tickControl(1);  // the break is handled: three ice items exist, off the board
  ASSERT_EQ(control->waitBreakTakeEffectList.size(), 1u);
  // Copied by value because the waiting entry goes away when the break takes effect, while the
  // items are still compared after that.
  const std::vector<ItemBase*> made = *control->waitBreakTakeEffectList[0].createOrUpgradeItemList;
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[0]->getCell(), CoordinateInt(1, 1));
  EXPECT_EQ(made[1]->getCell(), CoordinateInt(0, 1));
  EXPECT_EQ(made[2]->getCell(), CoordinateInt(2, 1));
  EXPECT_EQ(iceCount(), 3);
  // Until the delay ends the ice is counted and locked but cannot be found through its cell.
  // isExistNewCreateNotAddToCB is the way to learn that a cell has such an item on its way.
  for (ItemBase* ice : made) {
    EXPECT_EQ(ice->ItemLevel(), 2);
    EXPECT_TRUE(ice->isBeMatchLocked());
    EXPECT_EQ(pool->getBottomOrderItem(ice->Column, ice->Row, true), nullptr);
    EXPECT_TRUE(control->isExistNewCreateNotAddToCB(ice->Column, ice->Row));
  }
  EXPECT_FALSE(control->isExistNewCreateNotAddToCB(3, 1));
  // 0.25 s at 0.0625 s a frame: the fourth frame after the break brings the time to 0.
  tickControl(3);
  // Three frames have used 0.1875 s, so 0.0625 s is left and neither the board nor the listeners
  // have seen the break.
  EXPECT_FALSE(control->handleComplete());
  EXPECT_TRUE(over.ids.empty());
  tickControl(1);
  EXPECT_TRUE(control->handleComplete());
  for (ItemBase* ice : made) {
    EXPECT_FALSE(ice->isBeMatchLocked());
    EXPECT_EQ(pool->getBottomOrderItem(ice->Column, ice->Row, true), ice);
    EXPECT_FALSE(control->isExistNewCreateNotAddToCB(ice->Column, ice->Row));
  }
  // The announcement carries the obstacle's element and id and the same three items in the same
  // order, and it is sent once for the whole break.
  EXPECT_EQ(over.elements, std::vector<MyElement>{Ele_FlowerPot});
  EXPECT_EQ(over.ids, std::vector<uint64_t>{pot->ObjUUID()});
  EXPECT_EQ(over.lists, std::vector<std::vector<ItemBase*>>{made});
}

// Even with a delay of zero, an entry is not finished in the update that creates it. The first
// tick handles the record and the second announces the break, so the control stays incomplete in
// between.
TEST_F(ItemBreakControlTest, WithoutADelayTheBreakTakesEffectOnTheNextTick) {
  control->breakDuration = 0.0f;
  elementtest::BreakOverCapture over(pool);
  broken(1, 1);
  tickControl(1);
  EXPECT_TRUE(over.ids.empty());
  EXPECT_FALSE(control->handleComplete());
  tickControl(1);
  EXPECT_EQ(over.ids.size(), 1u);
  EXPECT_TRUE(control->handleComplete());
}

// Row 0 is the bottom row, so the hole lies on (1,1). Of the three cells around (0,1) just its own
// is usable, and around (2,0) its own and the left one, which gives lists of one and two items.
// Skipped cells leave no gap or null in a list.
TEST_F(ItemBreakControlTest, CellsOffTheZoneWithoutATileOrInvalidForMatchingGetNothing) {
  board(
      "A#AB\n"
      "BABA\n");
  control = std::make_unique<ProbeBreakControl>(pool);
  pool->increaseStateAtColumnRow(3, 0, ChessBoardState_InvalidMatch, 1);
  broken(0, 1);  // left neighbour off the board, right neighbour a hole
  broken(2, 0);  // right neighbour invalid for matching
  tickControl(1);
  ASSERT_EQ(control->waitBreakTakeEffectList.size(), 2u);
  const std::vector<ItemBase*>& first = *control->waitBreakTakeEffectList[0].createOrUpgradeItemList;
  const std::vector<ItemBase*>& second = *control->waitBreakTakeEffectList[1].createOrUpgradeItemList;
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]->getCell(), CoordinateInt(0, 1));
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0]->getCell(), CoordinateInt(2, 0));
  EXPECT_EQ(second[1]->getCell(), CoordinateInt(1, 0));
  // The state is counted, so the increase made above is taken back by the same amount.
  pool->decreaseStateAtColumnRow(3, 0, ChessBoardState_InvalidMatch, 1);
}

// The ice under test has level 2: level 1 on the left is raised to 2, level 3 in the middle stays
// at 3, and the one on the right, already at level 0 and matching, cannot be reused. The list
// follows the offsets, so the middle one comes first.
TEST_F(ItemBreakControlTest, ExistingElementsAreRaisedNeverLoweredAndBusyOnesReplaced) {
  // With this flag set, ice created during play must be added to the target, or the mission would
  // count as done while some of it remains. Two of the three cells reuse their ice, so the target
  // goes from 10 to 11.
  pool->setMissionNeedRemoveAll(Mission_Ice, true);
  pool->missionTargetList[Mission_Ice] = 10;
  ItemBase* low = put(0, 1, Ele_Ice, 1);
  ItemBase* high = put(1, 1, Ele_Ice, 3);
  ItemBase* busy = put(2, 1, Ele_Ice, 1);
  busy->setItemLevel(0);
  busy->setMatchState(MatchState_Matching);
  broken(1, 1);
  tickControl(1);
  const std::vector<ItemBase*>& list = *control->waitBreakTakeEffectList[0].createOrUpgradeItemList;
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], high);
  EXPECT_EQ(high->ItemLevel(), 3);
  EXPECT_EQ(list[1], low);
  EXPECT_EQ(low->ItemLevel(), 2);
  EXPECT_TRUE(low->isBeMatchLocked() && high->isBeMatchLocked());
  // The busy ice finishes from its cell's pending list; a fresh one takes its place.
  EXPECT_NE(list[2], busy);
  EXPECT_EQ(list[2]->ItemLevel(), 2);
  EXPECT_EQ(pool->getItemFromPending(2, 1, Ele_Ice), busy);
  EXPECT_EQ(pool->getBottomOrderItem(2, 1, true), nullptr);
  // Only the new ice adds to the remove-all target.
  EXPECT_EQ(pool->missionTargetList[Mission_Ice], 11);
  tickControl(4);
  EXPECT_EQ(pool->getBottomOrderItem(2, 1, true), list[2]);
  EXPECT_EQ(pool->getBottomOrderItem(1, 1, true), high);
  EXPECT_FALSE(high->isBeMatchLocked());
}

// Three ice items are created here too, but without the remove-all flag the target is a fixed
// number to reach, so new ice must not move it.
TEST_F(ItemBreakControlTest, WithoutARemoveAllMissionTheTargetStays) {
  pool->missionTargetList[Mission_Ice] = 10;
  broken(1, 1);
  tickControl(1);
  EXPECT_EQ(pool->missionTargetList[Mission_Ice], 10);
}

// The first break covers cells 1, 0, 2 and the second 2, 1, 3, in list order. Cells 1 and 2 are
// shared, so four items are made instead of six. An item holds one lock for each pending break
// that lists it and can be matched again when the count is back to 0.
TEST_F(ItemBreakControlTest, OverlappingBreaksShareOneNewItemAndEachTakesItsOwnLockOff) {
  broken(1, 1);
  broken(2, 1);
  tickControl(1);  // both in one tick: cells 1 and 2 lie in both areas
  ASSERT_EQ(control->waitBreakTakeEffectList.size(), 2u);
  const std::vector<ItemBase*> first = *control->waitBreakTakeEffectList[0].createOrUpgradeItemList;
  const std::vector<ItemBase*> second = *control->waitBreakTakeEffectList[1].createOrUpgradeItemList;
  ASSERT_EQ(first.size(), 3u);
  ASSERT_EQ(second.size(), 3u);
  EXPECT_EQ(second[0], first[2]);  // cell 2
  EXPECT_EQ(second[1], first[0]);  // cell 1
  EXPECT_EQ(first[2]->beMatchLockedTimes, 2);
  EXPECT_EQ(iceCount(), 4);

  // A third break, slower, overlapping the first two while they are pending.
  control->breakDuration = 0.5f;
  broken(3, 1);
  // This tick also takes a frame off the first two breaks, leaving them three. The new break
  // covers cells 3 and 2, its right neighbour being off the board, and reuses the pending ice of
  // both.
  tickControl(1);
  const std::vector<ItemBase*> third = *control->waitBreakTakeEffectList[2].createOrUpgradeItemList;
  ASSERT_EQ(third.size(), 2u);
  EXPECT_EQ(third[0], second[2]);  // cell 3
  EXPECT_EQ(third[1], first[2]);   // cell 2
  EXPECT_EQ(first[2]->beMatchLockedTimes, 3);
  tickControl(3);  // the first two take effect; the third still holds its locks
  EXPECT_EQ(control->waitBreakTakeEffectList.size(), 1u);
  // The first break to finish puts the shared ice on the board, although another break still locks
  // it. Its count goes from 3 to 1, while cell 1, outside the third break, goes from 2 to 0.
  EXPECT_EQ(pool->getBottomOrderItem(2, 1, true), first[2]);
  EXPECT_EQ(first[2]->beMatchLockedTimes, 1);
  EXPECT_EQ(first[0]->beMatchLockedTimes, 0);
  // The third break needs eight frames for its 0.5 s; three have passed, so these five end it. No
  // further ice appears, so the count stays at 4.
  tickControl(5);
  EXPECT_TRUE(control->handleComplete());
  EXPECT_EQ(first[2]->beMatchLockedTimes, 0);
  EXPECT_EQ(second[2]->beMatchLockedTimes, 0);
  EXPECT_EQ(iceCount(), 4);
}

}  // namespace
}  // namespace MatchThree
