/*
 * Steps the gopher control by hand on an empty board and checks when gophers grow. A consumed step
 * makes one change owed, and the frames that follow carry it out: an unhit gopher below its full
 * level gains a level and the mission loses that much progress, while a hit one stays as it is and
 * has its counter cleared. The order of calls is the point of the tests, since only a hit between
 * the step and its change protects a gopher.
 */
#include <gtest/gtest.h>

#include <memory>

#include "MatchThree/Elements/GopherControl.h"
#include "MatchThree/Model/Items/ItemSquareBlockers.h"
#include "StepChangeFixture.h"
#include "support/MessageRecorder.h"

namespace MatchThree {
namespace {

constexpr const char* kEmptyBoard =
    "......\n"
    "......\n"
    "......\n"
    "......\n";

class GopherControlTest : public StepChangeFixture {
 protected:
  void SetUp() override {
    StepChangeFixture::SetUp();
    board(kEmptyBoard);
    control = std::make_unique<GopherControl>(pool);
    pool->missionTargetList[Mission_Gopher] = 12;
    pool->missionProgressList[Mission_Gopher] = 5;
  }
  ItemGopher* gopher(int32_t column, int32_t row, int32_t level) {
    // Placed at the full level, which is the ceiling for growth, and then lowered to the level the
    // test wants.
    auto* root = dynamic_cast<ItemGopher*>(place(Ele_Gopher, column, row, ItemGopher::GopherLevel));
    root->setItemLevel(level);
    return root;
  }

  std::unique_ptr<GopherControl> control;
  testsupport::MessageRecorder recorder;
};

TEST_F(GopherControlTest, AnUnhitGopherGrowsToItsFullLevelAndTheMissionLosesTheProgress) {
  ItemGopher* unhit = gopher(0, 3, 2);
  ItemGopher* hit = gopher(3, 3, 2);
  // The change is owed from here but made only in the frames below, so the hit in between still
  // counts for this step.
  control->happenConsumeStep();
  hit->setCountMatched(1);  // struck during the turn
  frames(*control, 2);
  EXPECT_EQ(unhit->ItemLevel(), 3);
  EXPECT_EQ(hit->ItemLevel(), 2);
  EXPECT_EQ(hit->CountMatched(), 0);
  EXPECT_EQ(pool->missionProgressList[Mission_Gopher], 4);
  EXPECT_EQ(recorder.count(Msg_GopherAutoUpgrade), 1);
  EXPECT_FLOAT_EQ(control->changeWaitTime, MatchConfig::Cof_Time_GopherChange);

  // The next step: the counter cleared by the change lets the hit gopher grow; the full one stays at 4.
  frames(*control, 10);
  // This step takes the unhit gopher from 3 to 4 and the hit one from 2 to 3. The next lifts only
  // the second, to 4, and the last changes nothing, so progress runs 5, 4, 2, 1, 1.
  step(*control);
  EXPECT_EQ(hit->ItemLevel(), 3);
  step(*control);
  frames(*control, 10);
  step(*control);
  EXPECT_EQ(unhit->ItemLevel(), ItemGopher::GopherLevel);
  EXPECT_EQ(hit->ItemLevel(), ItemGopher::GopherLevel);
  // 1 + 2 + 1 + 0 levels grown back.
  EXPECT_EQ(pool->missionProgressList[Mission_Gopher], 1);
}

TEST_F(GopherControlTest, AHitThatLandsAfterTheChangeProtectsNothingFromTheNextStep) {
  ItemGopher* root = gopher(0, 3, 1);
  step(*control);
  EXPECT_EQ(root->ItemLevel(), 2);
  // Were this counter carried into the next step, the gopher would stay at 2.
  root->setCountMatched(1);  // after the change, before the next step
  frames(*control, 10);
  step(*control);
  EXPECT_EQ(root->ItemLevel(), 3);
}

TEST_F(GopherControlTest, AGopherOnAMatchInvalidCellNeitherGrowsNorLosesItsCounter) {
  ItemGopher* root = gopher(0, 3, 2);
  pool->increaseStateAtColumnRow(root->Column, root->Row, ChessBoardState_InvalidMatch, 1);
  control->happenConsumeStep();
  root->setCountMatched(2);
  frames(*control, 2);
  EXPECT_EQ(root->ItemLevel(), 2);
  // The cell is passed over entirely: the counter stays at 2, where a hit gopher on a valid cell
  // has it cleared. The owed change is used up all the same.
  EXPECT_EQ(root->CountMatched(), 2);
  EXPECT_EQ(recorder.count(Msg_GopherAutoUpgrade), 0);
  EXPECT_EQ(pool->missionProgressList[Mission_Gopher], 5);
  EXPECT_TRUE(control->handleComplete());
}

TEST_F(GopherControlTest, WithoutAGopherMissionOrAnyGopherOwedChangesAreStillUsedUp) {
  pool->missionProgressList.erase(Mission_Gopher);
  ItemGopher* root = gopher(0, 3, 3);
  step(*control);
  EXPECT_EQ(root->ItemLevel(), 4);
  // Growing must not create a progress entry for a level that has no such mission.
  EXPECT_FALSE(pool->missionProgressList.contains(Mission_Gopher));
  pool->removeElementTypeRecordAll(Ele_Gopher);
  control->happenConsumeStep();
  control->happenConsumeStep();
  frames(*control, 20);
  EXPECT_EQ(control->needChangeTimes, 0);
  EXPECT_TRUE(control->handleComplete());
}

}  // namespace
}  // namespace MatchThree
