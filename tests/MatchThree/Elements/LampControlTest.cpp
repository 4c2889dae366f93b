#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "MatchThree/Elements/LampControl.h"
#include "MatchThree/Messages/MsgElement.h"
#include "MatchThree/Model/Items/ItemMechanismBlockers.h"
#include "MatchThree/Model/MatchConfig.h"
#include "StepChangeFixture.h"
#include "support/BoardInvariants.h"
#include "support/MessageRecorder.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

constexpr const char* kEmptyBoard =
    "....\n"
    "....\n";

class LampControlTest : public StepChangeFixture {
 protected:
  void SetUp() override {
    StepChangeFixture::SetUp();
    board(kEmptyBoard);
    control = std::make_unique<LampControl>(pool);
    control->reserveForLevel(8);
  }
  ItemLamp* lamp(int32_t column, int32_t row, int32_t level) {
    return dynamic_cast<ItemLamp*>(place(Ele_Lamp, column, row, level));
  }
  bool settleAfterStep() {
    control->happenConsumeStep();
    return control->afterHandleComplete();
  }
  // Runs the frames until the pass's locks and wait are over.
  void waitOut() {
    frames(*control,
           static_cast<int32_t>(
               std::max(MatchConfig::Cof_MatchTime_ItemLamp, MatchConfig::Cof_Time_LampAutoUpgrade) / kDt) +
               1);
  }

  std::unique_ptr<LampControl> control;
  testsupport::MessageRecorder recorder;
  std::vector<std::vector<ItemLamp*>> relit;
  testsupport::MessageTap<MsgLampAutoUpgrade> tap{[this](const MsgLampAutoUpgrade& m) {
    ASSERT_NE(m.itemLampUpgradeList, nullptr);
    relit.push_back(*m.itemLampUpgradeList);
  }};
};

TEST_F(LampControlTest, UnhitLampsRelightOneLevelUpToTwoAndAreOutOfReachForAMoment) {
  ItemLamp* dim = lamp(0, 0, 1);
  ItemLamp* full = lamp(1, 0, 2);
  full->RecoverCountDown = 0;
  EXPECT_TRUE(settleAfterStep());
  EXPECT_EQ(dim->ItemLevel(), 2);
  EXPECT_EQ(full->ItemLevel(), 2);
  EXPECT_EQ(full->RecoverCountDown, ItemLamp::ItemLampRecoverCountDownDefault);  // reset though it stays
  EXPECT_EQ(relit, (std::vector<std::vector<ItemLamp*>>{{dim}}));
  EXPECT_TRUE(dim->isBeMatchLocked());
  EXPECT_FALSE(full->isBeMatchLocked());
  EXPECT_FALSE(control->handleComplete());
  waitOut();
  EXPECT_TRUE(control->handleComplete());
  EXPECT_FALSE(dim->isBeMatchLocked());
  EXPECT_FALSE(control->afterHandleComplete());  // the step is used up
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));

  // Nothing to re-light: the pass changes nothing and the turn closes.
  EXPECT_FALSE(settleAfterStep());
  EXPECT_TRUE(control->handleComplete());
  EXPECT_EQ(relit.size(), 1u);
}

// A hit that leaves the lamp lit sets its countdown to 2: it skips exactly one pass and re-lights at the
// one after.
TEST_F(LampControlTest, AHitLampSkipsExactlyOnePass) {
  ItemLamp* hit = lamp(0, 0, 2);
  ASSERT_TRUE(hit->itemMatchDecreaseLevel(1, MatchInfoDef()));
  ASSERT_EQ(hit->ItemLevel(), 1);
  ASSERT_EQ(hit->RecoverCountDown, 2);
  EXPECT_FALSE(settleAfterStep());
  EXPECT_EQ(hit->ItemLevel(), 1);
  EXPECT_EQ(hit->RecoverCountDown, 1);
  EXPECT_TRUE(settleAfterStep());
  EXPECT_EQ(hit->ItemLevel(), 2);
  EXPECT_EQ(hit->RecoverCountDown, 1);
}

TEST_F(LampControlTest, NoPassWithoutAStepAndASecondStepRunsOneOnTheNextFrame) {
  ItemLamp* item = lamp(0, 1, 1);
  EXPECT_FALSE(control->afterHandleComplete());
  EXPECT_EQ(item->ItemLevel(), 1);
  control->happenConsumeStep();
  EXPECT_TRUE(control->handleComplete());
  control->happenConsumeStep();
  EXPECT_FALSE(control->handleComplete());
  frames(*control, 1);
  EXPECT_EQ(item->ItemLevel(), 2);
  EXPECT_FALSE(control->lampNeedUpgrade);
  // The board settles: the steps are still counted, so one more pass.
  waitOut();
  item->setItemLevel(1);
  EXPECT_TRUE(control->afterHandleComplete());
  EXPECT_EQ(item->ItemLevel(), 2);
  EXPECT_EQ(relit.size(), 2u);
}

TEST_F(LampControlTest, LampsOutsideTheZoneOrUnderACurtainAreLeftAlone) {
  ItemLamp* hidden = lamp(0, 0, 1);
  ItemLamp* outside = lamp(3, 1, 1);
  pool->increaseStateAtColumnRow(0, 0, ChessBoardState_InvalidMatch, 1);
  MatchDataPool::MZ_EndColumn = 2;
  hidden->RecoverCountDown = 2;
  EXPECT_FALSE(settleAfterStep());
  EXPECT_EQ(hidden->ItemLevel(), 1);
  EXPECT_EQ(hidden->RecoverCountDown, 2);
  EXPECT_EQ(outside->ItemLevel(), 1);
  EXPECT_EQ(outside->RecoverCountDown, 1);
  EXPECT_TRUE(relit.empty());
}

class LampLevelTest : public StepChangeLevelFixture {};

TEST_F(LampLevelTest, HitLampsRelightDuringPlay) {
  play(levelText(6, 6, 12, {{"2,2", "50,1"}, {"3,2", "50,1"}, {"2,3", "50,1"}}));
  playMoves(6);
  EXPECT_GT(recorder.count(Msg_LampAutoUpgrade), 0);
}

}  // namespace
}  // namespace MatchThree
