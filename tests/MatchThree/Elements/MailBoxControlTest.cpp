/*
 * Checks that mailboxes close as a group when the mail mission's progress reaches its target. A
 * test sets target and progress in the shared pool, or lets bomb hits raise the progress, and then
 * calls checkMailBoxClose. A met target drops the boxes to level 0 at once and starts a delay,
 * which runs down through the control's update. When it ends, one message goes out, and the tap
 * keeps its box list in closed for the test to compare.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MatchThree/Elements/MailBoxControl.h"
#include "MatchThree/Messages/MsgElement.h"
#include "MatchThree/Model/MatchConfig.h"
#include "support/BoardInvariants.h"
#include "support/MatchControlFixture.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

constexpr const char* kBoard =
    "ABCDA\n"
    "CDABC\n"
    "BCDAB\n";

class MailBoxControlTest : public MatchControlFixture {
 protected:
  void SetUp() override {
    MatchControlFixture::SetUp();
    board(kBoard);
    control = std::make_unique<MailBoxControl>(pool);
    control->reserveForLevel(15);
  }
  // The piece dealt to the cell leaves both the board and the type record first, so the box does
  // not share the cell with it. Boxes start at level 1, and closing takes them to 0.
  ItemBase* box(int32_t column, int32_t row) {
    pool->deleteElement(at(column, row), DelFromChessBoard | DelFromTypeRecord);
    return pool->createElementAddToCBAndRecord(column, row, Ele_MailBox, 1, 0, 0, 0, 0);
  }
  void frames(int32_t count) {
    for (int32_t i = 0; i < count; ++i) control->update(kDt);
  }

  std::unique_ptr<MailBoxControl> control;
  std::vector<std::vector<ItemBase*>> closed;
  // The list is copied because the message lends just a pointer. A null list fails the test and
  // returns before it is dereferenced.
  testsupport::MessageTap<MsgMailBoxClose> tap{[this](const MsgMailBoxClose& m) {
    ASSERT_NE(m.itemList, nullptr);
    closed.push_back(*m.itemList);
  }};
};

TEST_F(MailBoxControlTest, BoxesCloseTogetherOnceTheMailMissionIsComplete) {
  struct Case {
    const char* name;
    bool mission;
    int32_t progress;
    bool closes;
  };
  const Case cases[] = {
      {"mission short of its target", true, 1, false},
      {"mission complete", true, 2, true},
      {"mission beyond its target", true, 3, true},
      {"no mail mission", false, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board(kBoard);
    closed.clear();
    // The cases share one control, and a completed close leaves it at kStepClosed, where a new
    // check does nothing. Without this reset the third case could not close.
    control->initData();
    // Erasing the key makes the last case one with no target at all, so progress 9 has nothing to
    // meet.
    pool->missionTargetList.erase(Mission_Mail);
    if (c.mission) pool->missionTargetList[Mission_Mail] = 2;
    pool->missionProgressList[Mission_Mail] = c.progress;
    ItemBase* first = box(1, 1);
    ItemBase* second = box(3, 0);
    control->checkMailBoxClose();
    EXPECT_EQ(control->step, c.closes ? MailBoxControl::kStepClosing : MailBoxControl::kStepOpen);
    EXPECT_EQ(first->ItemLevel(), c.closes ? 0 : 1);
    EXPECT_EQ(second->ItemLevel(), c.closes ? 0 : 1);
    // An unmet mission does not hold the turn open, but a running delay does.
    EXPECT_EQ(control->handleComplete(), !c.closes);
    frames(3);  // 0.1875 s of the 0.25 s delay
    EXPECT_TRUE(closed.empty());
    // The fourth frame makes 4 x 0.0625 = 0.25 s, and the message goes out in that frame.
    frames(1);
    using Lists = std::vector<std::vector<ItemBase*>>;
    EXPECT_EQ(closed, (c.closes ? Lists{{first, second}} : Lists{}));
    EXPECT_TRUE(control->handleComplete());
    // The boxes stay on the board, indexed.
    EXPECT_EQ(pool->getElementCount(Ele_MailBox), 2);
  }
}

// The close acts once: a check during the delay or after it neither restarts it nor posts again, and
// the one message still comes.
TEST_F(MailBoxControlTest, ALaterCheckNeitherRestartsNorSkipsTheClose) {
  pool->missionTargetList[Mission_Mail] = 1;
  pool->missionProgressList[Mission_Mail] = 1;
  box(2, 1);
  control->checkMailBoxClose();
  frames(3);
  // Taken with three of the four frames spent; a check that reloaded the delay would change it.
  const float left = control->delayCloseTime;
  control->checkMailBoxClose();
  EXPECT_EQ(control->step, MailBoxControl::kStepClosing);
  EXPECT_FLOAT_EQ(control->delayCloseTime, left);
  frames(2);
  EXPECT_EQ(control->step, MailBoxControl::kStepClosed);
  control->checkMailBoxClose();
  // Eight frames are twice the delay, enough for a wrongly restarted close to post again.
  frames(8);
  EXPECT_EQ(control->step, MailBoxControl::kStepClosed);
  EXPECT_EQ(closed.size(), 1u);
}

// Through the match control: the hit that completes the mission closes every box, including one never
// hit, and later effects pass over the closed boxes.
TEST_F(MailBoxControlTest, TheCompletingHitClosesEveryBoxAndLaterHitsPassOver) {
  pool->missionTargetList[Mission_Mail] = 2;
  pool->missionProgressList[Mission_Mail] = 0;
  ItemBase* hitBox = box(1, 1);
  ItemBase* untouched = box(4, 2);
  match->itemIntoMatchStart(hitBox, MatchInfoDef(MatchType_Bomb));
  control->checkMailBoxClose();
  EXPECT_EQ(control->step, MailBoxControl::kStepOpen);
  tick(8);
  // Two hits on the same box bring the progress from 0 to 2, so the other box closes without being
  // hit.
  match->itemIntoMatchStart(hitBox, MatchInfoDef(MatchType_Bomb));
  control->checkMailBoxClose();
  EXPECT_EQ(pool->getFixedMissionProgressNum(Mission_Mail), 2);
  EXPECT_EQ(control->step, MailBoxControl::kStepClosing);
  EXPECT_EQ(untouched->ItemLevel(), 0);
  EXPECT_FALSE(untouched->itemNeedEffectMatch(MatchType_Bomb));
  tick(8);
  match->itemIntoMatchStart(untouched, MatchInfoDef(MatchType_Bomb));
  EXPECT_EQ(pool->getFixedMissionProgressNum(Mission_Mail), 2);
  frames(5);
  EXPECT_EQ(closed, (std::vector<std::vector<ItemBase*>>{{hitBox, untouched}}));
  tick(8);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

}  // namespace
}  // namespace MatchThree
