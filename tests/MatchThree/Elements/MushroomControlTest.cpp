#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MatchThree/Elements/MushroomControl.h"
#include "MatchThree/Messages/MsgElement.h"
#include "MatchThree/Model/Items/ItemMushroom.h"
#include "MatchThree/Model/MatchConfig.h"
#include "StepChangeFixture.h"
#include "support/BoardInvariants.h"
#include "support/MatchControlFixture.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

constexpr const char* kBoard =
    "ABCDA\n"
    "CDABC\n"
    "BCDAB\n";

class MushroomControlTest : public MatchControlFixture {
 protected:
  void SetUp() override {
    MatchControlFixture::SetUp();
    board(kBoard);
    controlPtr = std::make_unique<MushroomControl>(pool);
    controlPtr->reserveForLevel(15);
  }
  ItemMushroom* mushroom(int32_t column, int32_t row, int32_t mushroomLevel) {
    pool->deleteElement(at(column, row), DelFromChessBoard | DelFromTypeRecord);
    return dynamic_cast<ItemMushroom*>(
        pool->createElementAddToCBAndRecord(column, row, Ele_Mushroom, mushroomLevel, 0, 0, 0, 0));
  }
  // Frames of the match control and the mushroom control together.
  void run(int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) {
      match->update(kDt);
      control().update(kDt);
    }
  }
  static int32_t framesOf(float seconds) { return static_cast<int32_t>(seconds / kDt) + 1; }

  MushroomControl& control() { return *controlPtr; }

  std::unique_ptr<MushroomControl> controlPtr;
  std::vector<std::vector<ItemMushroom*>> wholeMatches;
  testsupport::MessageTap<MsgMushroomWholeMatch> tap{[this](const MsgMushroomWholeMatch& m) {
    ASSERT_NE(m.itemMushroomList, nullptr);
    wholeMatches.push_back(*m.itemMushroomList);
  }};
};

// The last mushroom worn down to 1 recovers first; then the whole set matches out in one message, the
// records go at once and the turn waits out their match.
TEST_F(MushroomControlTest, AllMushroomsDownToOneAndRecoveredMatchOutTogether) {
  ItemMushroom* low = mushroom(0, 0, 1);
  ItemMushroom* other = mushroom(4, 2, 1);
  ItemMushroom* high = mushroom(2, 1, 3);
  EXPECT_FALSE(control().checkMushroomWholeMatch());
  match->itemIntoMatchStart(high, MatchInfoDef(MatchType_Bomb));
  EXPECT_EQ(high->ItemLevel(), 2);
  EXPECT_FALSE(control().afterHandleComplete());
  run(framesOf(MatchConfig::Cof_MatchTime_ItemMushroom));
  match->itemIntoMatchStart(high, MatchInfoDef(MatchType_Bomb));
  EXPECT_EQ(high->ItemLevel(), 1);
  EXPECT_FALSE(high->isMatchRecoverStateNone());
  EXPECT_FALSE(control().afterHandleComplete());  // still recovering
  // At level 1 no hit reaches it any more.
  EXPECT_FALSE(high->itemNeedEffectMatch(MatchType_Bomb));
  run(framesOf(MatchConfig::Cof_MatchTime_ItemMushroom));
  EXPECT_TRUE(wholeMatches.empty());
  EXPECT_TRUE(control().afterHandleComplete());
  EXPECT_EQ(wholeMatches, (std::vector<std::vector<ItemMushroom*>>{{low, other, high}}));
  EXPECT_EQ(pool->getElementCount(Ele_Mushroom), 0);
  for (const ItemMushroom* m : {low, other, high}) {
    EXPECT_EQ(m->MatchState(), MatchState_Matching);
    EXPECT_FLOAT_EQ(m->MatchProcessTime, MatchConfig::Cof_MatchTime_ItemMushroom);
  }
  EXPECT_FLOAT_EQ(control().waitTime, MatchConfig::Cof_MatchTime_ItemMushroom);
  EXPECT_FALSE(control().handleComplete());
  EXPECT_FALSE(control().checkMushroomWholeMatch());  // none left
  run(framesOf(MatchConfig::Cof_MatchTime_ItemMushroom) + 2);
  EXPECT_TRUE(control().handleComplete());
  EXPECT_EQ(pool->getFixedTypeItemSafe(2, 1, Ele_Mushroom), nullptr);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  EXPECT_EQ(wholeMatches.size(), 1u);
}

// Only the current zone's rectangle counts: a mushroom outside it neither holds the others back nor
// joins them, and matches out once the zone takes it in.
TEST_F(MushroomControlTest, MushroomsOutsideTheMatchZoneAreLeftOut) {
  ItemMushroom* inside = mushroom(0, 0, 1);
  ItemMushroom* outside = mushroom(4, 1, 2);
  ItemMushroom* outsideLow = mushroom(4, 0, 1);
  MatchDataPool::MZ_EndColumn = 3;
  EXPECT_TRUE(control().checkMushroomWholeMatch());
  EXPECT_EQ(wholeMatches, (std::vector<std::vector<ItemMushroom*>>{{inside}}));
  EXPECT_TRUE(outside->isMatchStateNone());
  EXPECT_TRUE(outsideLow->isMatchStateNone());
  EXPECT_EQ(pool->getElementCount(Ele_Mushroom), 2);
  MatchDataPool::MZ_EndColumn = 4;
  EXPECT_FALSE(control().checkMushroomWholeMatch());  // the level-2 one holds them back now
}

// Mushrooms that start at level 1 go at the first check: when the board first settles, or in the first
// frame when the rules collect them at once.
TEST_F(MushroomControlTest, MushroomsStartingAtOneGoAtTheFirstCheck) {
  for (bool immediately : {false, true}) {
    SCOPED_TRACE(immediately ? "collected at once" : "at settling");
    board(kBoard);
    wholeMatches.clear();
    control().initData();
    MatchConfig::Cof_MushroomCollectImmediately = immediately;
    mushroom(1, 1, 1);
    mushroom(3, 0, 1);
    control().update(kDt);
    EXPECT_EQ(wholeMatches.size(), immediately ? 1u : 0u);
    if (!immediately) {
      EXPECT_TRUE(control().afterHandleComplete());
      EXPECT_EQ(wholeMatches.size(), 1u);
    }
    EXPECT_EQ(wholeMatches.front().size(), 2u);
    EXPECT_FALSE(control().afterHandleComplete());
  }
}

class MushroomLevelTest : public StepChangeLevelFixture {};

// Mushrooms at level 2 on a played level: the turns that wear them down settle, and once all are down
// they go together.
TEST_F(MushroomLevelTest, WornDownMushroomsLeaveTogetherAndEveryTurnSettles) {
  play(levelText(6, 6, 30, {{"1,1", "52,2"}, {"4,1", "52,2"}, {"2,3", "52,1"}}));
  ASSERT_TRUE(settle());
  for (int32_t i = 0; i < 30 && !over() && pool->getElementCount(Ele_Mushroom) > 0; ++i) {
    ASSERT_TRUE(playMove());
    EXPECT_TRUE(testsupport::isSettledBoard(*pool));
    const int32_t left = pool->getElementCount(Ele_Mushroom);
    EXPECT_TRUE(left == 0 || left == 3) << left;
  }
  if (pool->getElementCount(Ele_Mushroom) == 0) {
    EXPECT_EQ(recorder.count(Msg_MushroomWholeMatch), 1);
  }
}

}  // namespace
}  // namespace MatchThree
