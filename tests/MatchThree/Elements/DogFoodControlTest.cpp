/*
 * Checks that dog food stays on the board until its mission reaches the target and then vanishes
 * in one go. checkDogFoodDispear compares the pool's mission progress with its target; once that
 * is met it starts the match time of the dog food and posts one message listing the items. The
 * match control plays out that time and removes them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MatchThree/Elements/DogFoodControl.h"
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

class DogFoodControlTest : public MatchControlFixture {
 protected:
  void SetUp() override {
    MatchControlFixture::SetUp();
    board(kBoard);
  }
  // Replaces the ordinary piece in the cell with dog food of level 1; the old piece must go first
  // or the two would share the cell.
  ItemBase* food(int32_t column, int32_t row) {
    pool->deleteElement(at(column, row), DelFromChessBoard | DelFromTypeRecord);
    return pool->createElementAddToCBAndRecord(column, row, Ele_DogFood, 1, 0, 0, 0, 0);
  }

  std::vector<std::vector<ItemBase*>> eliminated;
  // The message points to its list, so the items are copied while it is being delivered.
  testsupport::MessageTap<MsgDogFoodEliminate> tap{[this](const MsgDogFoodEliminate& m) {
    ASSERT_NE(m.itemList, nullptr);
    eliminated.push_back(*m.itemList);
  }};
};

TEST_F(DogFoodControlTest, AllDogFoodVanishesAtOnceWhenTheMissionIsComplete) {
  struct Case {
    const char* name;
    bool mission;
    int32_t progress;
    bool cleared;
  };
  const Case cases[] = {
      {"mission short of its target", true, 2, false},
      {"mission complete", true, 3, true},
      {"mission beyond its target", true, 4, true},
      {"no dog-food mission", false, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new board for each case, so that dog food left standing by one case does not count in the
    // next.
    board(kBoard);
    eliminated.clear();
    // Erased rather than set to zero: the last case needs a mission without an entry, where even a
    // progress of 9 clears nothing.
    pool->missionTargetList.erase(Mission_DogFood);
    if (c.mission) pool->missionTargetList[Mission_DogFood] = 3;
    pool->missionProgressList[Mission_DogFood] = c.progress;
    ItemBase* first = food(1, 1);
    ItemBase* second = food(3, 0);
    DogFoodControl control(pool);
    control.checkDogFoodDispear();
    // The record is empty at once after clearing, although both items are still on the board in
    // the matching state.
    EXPECT_EQ(pool->getElementCount(Ele_DogFood), c.cleared ? 0 : 2);
    using Lists = std::vector<std::vector<ItemBase*>>;
    // One message with both items, not one message per item.
    const Lists expected = c.cleared ? Lists{{first, second}} : Lists{};
    EXPECT_EQ(eliminated, expected);
    for (const ItemBase* f : {first, second}) {
      EXPECT_EQ(f->MatchState(), c.cleared ? MatchState_Matching : MatchState_None);
      if (c.cleared) {
        EXPECT_FLOAT_EQ(f->MatchProcessTime, MatchConfig::Cof_MatchTime_ItemDogFood);
      }
    }
    if (c.cleared) {
      // None left to clear: a later check posts nothing; the match control plays out the match time.
      control.checkDogFoodDispear();
      EXPECT_EQ(eliminated.size(), 1u);
      tick(20);
      EXPECT_EQ(pool->getFixedTypeItemSafe(1, 1, Ele_DogFood), nullptr);
      EXPECT_TRUE(testsupport::isSettledBoard(*pool));
    }
  }
}

TEST_F(DogFoodControlTest, HitsBeforeTheMissionIsCompleteLeaveTheDogFood) {
  pool->missionTargetList[Mission_DogFood] = 5;
  pool->missionProgressList[Mission_DogFood] = 0;
  ItemBase* f = food(2, 1);
  DogFoodControl control(pool);
  match->itemIntoMatchStart(f, MatchInfoDef(MatchType_Bomb));
  control.checkDogFoodDispear();
  EXPECT_TRUE(eliminated.empty());
  EXPECT_EQ(pool->getElementCount(Ele_DogFood), 1);
  // The hit takes no level off: dog food leaves through the mission check, not by being worn down.
  EXPECT_EQ(f->ItemLevel(), 1);
}

}  // namespace
}  // namespace MatchThree
