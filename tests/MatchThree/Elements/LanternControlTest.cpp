/*
 * Checks how lanterns change level after a consumed step. Each test places lanterns on an empty
 * board, calls happenConsumeStep to owe a change, then runs frames so that the control carries it
 * out. A hit counted between the step and the change holds a lantern at its level and is cleared
 * by that change, while unhit lanterns rise one level, up to 2.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MatchThree/Elements/LanternControl.h"
#include "MatchThree/Model/Items/ItemMovableGoals.h"
#include "StepChangeFixture.h"
#include "support/MessageRecorder.h"

namespace MatchThree {
namespace {

constexpr const char* kEmptyBoard =
    "....\n"
    "....\n";

class LanternControlTest : public StepChangeFixture {
 protected:
  void SetUp() override {
    StepChangeFixture::SetUp();
    board(kEmptyBoard);
    control = std::make_unique<LanternControl>(pool);
  }
  ItemLantern* lantern(int32_t column, int32_t row, int32_t level) {
    return dynamic_cast<ItemLantern*>(place(Ele_Lantern, column, row, level));
  }

  std::unique_ptr<LanternControl> control;
  testsupport::MessageRecorder recorder;
};

TEST_F(LanternControlTest, UnhitLanternsGrowUpToLevelTwo) {
  ItemLantern* empty = lantern(0, 0, 0);
  ItemLantern* one = lantern(1, 0, 1);
  ItemLantern* full = lantern(2, 0, 2);
  ItemLantern* hit = lantern(3, 0, 1);
  // A hit counted before the step belongs to the step before: the step clears it, so this one grows.
  ItemLantern* hitBefore = lantern(0, 1, 1);
  hitBefore->CountMatched = 1;
  control->happenConsumeStep();
  // Set after the step, so this hit still stands when the change runs: the lantern stays at level
  // 1 and only its counter goes back to 0.
  hit->CountMatched = 1;
  frames(*control, 2);
  EXPECT_EQ(hitBefore->ItemLevel(), 2);
  EXPECT_EQ(empty->ItemLevel(), 1);
  EXPECT_EQ(one->ItemLevel(), 2);
  EXPECT_EQ(full->ItemLevel(), 2);
  EXPECT_EQ(hit->ItemLevel(), 1);
  EXPECT_EQ(hit->CountMatched, 0);
  // Three lanterns grow in this change, yet a single message reports them.
  EXPECT_EQ(recorder.count(Msg_LanternAutoUpgrade), 1);
  EXPECT_FLOAT_EQ(control->changeWaitTime, MatchConfig::Cof_Time_LanternChange);
  EXPECT_FALSE(pool->missionProgressList.contains(Mission_Gopher));
}

TEST_F(LanternControlTest, OwedChangesRunOnePerWaitEachTestingTheCounterAgain) {
  ItemLantern* item = lantern(0, 1, 0);
  control->happenConsumeStep();
  control->happenConsumeStep();
  item->CountMatched = 1;
  frames(*control, 2);  // the first change clears the counter
  EXPECT_EQ(item->ItemLevel(), 0);
  EXPECT_EQ(control->needChangeTimes, 1);
  frames(*control, 1);  // nothing grew, so no wait: the second change runs at once
  EXPECT_EQ(item->ItemLevel(), 1);
  EXPECT_EQ(control->needChangeTimes, 0);
}

TEST_F(LanternControlTest, LanternsOnCellsThatCannotChangeKeepLevelAndCounter) {
  ItemLantern* hidden = lantern(0, 0, 0);
  ItemLantern* outside = lantern(3, 0, 0);
  // The two lanterns are held back for different reasons: one cell is match-invalid, the other is
  // in column 3, past the zone's end column of 2.
  pool->increaseStateAtColumnRow(0, 0, ChessBoardState_InvalidMatch, 1);
  MatchDataPool::MZ_EndColumn = 2;
  control->happenConsumeStep();
  hidden->CountMatched = 1;
  frames(*control, 2);
  EXPECT_EQ(hidden->ItemLevel(), 0);
  // A hit lantern on an open cell would have its counter cleared here; a skipped one keeps it.
  EXPECT_EQ(hidden->CountMatched, 1);
  EXPECT_EQ(outside->ItemLevel(), 0);
  EXPECT_EQ(recorder.count(Msg_LanternAutoUpgrade), 0);
}

}  // namespace
}  // namespace MatchThree
