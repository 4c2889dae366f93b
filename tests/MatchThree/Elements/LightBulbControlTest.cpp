#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MatchThree/Elements/LightBulbControl.h"
#include "MatchThree/Messages/MsgElement.h"
#include "MatchThree/Model/Items/ItemLightBulb.h"
#include "MatchThree/Model/MatchConfig.h"
#include "StepChangeFixture.h"
#include "support/BoardInvariants.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

// Eight columns, three rows: room for two bulbs side by side and one more cell.
constexpr const char* kEmptyBoard =
    "........\n"
    "........\n"
    "........\n";

char colourLetter(PiecesType type) {
  return type == PiecesType_None ? '-' : static_cast<char>('A' + type - 1);
}

class LightBulbControlTest : public StepChangeFixture {
 protected:
  void SetUp() override {
    StepChangeFixture::SetUp();
    board(kEmptyBoard);
    control = std::make_unique<LightBulbControl>(pool);
    control->reserveForLevel(24);
  }
  // A bulb whose top-left cell is (column, 2).
  ItemLightBulb* bulb(int32_t column, PiecesType colour) {
    return dynamic_cast<ItemLightBulb*>(place(Ele_LightBulb, column, 2, 1, colour));
  }
  std::string colours(std::initializer_list<const ItemLightBulb*> bulbs) const {
    std::string text;
    for (const ItemLightBulb* b : bulbs) text += colourLetter(b->getMatchPiecesType());
    return text;
  }

  std::unique_ptr<LightBulbControl> control;
  std::vector<std::vector<ItemBase*>> changes;
  testsupport::MessageTap<MsgLightBulbChangeColor> tap{[this](const MsgLightBulbChangeColor& m) {
    ASSERT_NE(m.itemList, nullptr);
    changes.push_back(*m.itemList);
  }};
};

// The cycle is A, B, E, D, F; colours the level does not allow are passed over, and the colour itself
// is tried last.
TEST_F(LightBulbControlTest, NextColourFollowsTheCycleAndSkipsColoursTheLevelDoesNotAllow) {
  struct Case {
    std::vector<PiecesType> allowed;
    const char* next;  // the next colour of A, B, C, D, E, F in turn
  };
  const Case cases[] = {
      {{PiecesType_A, PiecesType_B, PiecesType_E, PiecesType_D}, "BEAADA"},
      {{PiecesType_A, PiecesType_B, PiecesType_C, PiecesType_D, PiecesType_E, PiecesType_F}, "BEAFDA"},
      {{PiecesType_B, PiecesType_F}, "BFBFFB"},
      {{PiecesType_A}, "AAAAAA"},
      {{PiecesType_C}, "------"},
      {{}, "------"},
  };
  for (const Case& c : cases) {
    pool->lightBulbChangeColorEnable = c.allowed;
    std::string next;
    for (PiecesType from :
         {PiecesType_A, PiecesType_B, PiecesType_C, PiecesType_D, PiecesType_E, PiecesType_F}) {
      next += colourLetter(control->getNextColor(from));
    }
    EXPECT_EQ(next, c.next) << "allowed " << c.allowed.size() << " colours";
  }
  pool->lightBulbChangeColorEnable = {PiecesType_A, PiecesType_B};
  EXPECT_EQ(control->getNextColor(PiecesType_None), PiecesType_A);
}

TEST_F(LightBulbControlTest, EveryStepRecoloursAllBulbsInOneReportedChangeThenWaits) {
  ItemLightBulb* first = bulb(0, PiecesType_A);
  ItemLightBulb* second = bulb(3, PiecesType_C);
  const char* expected[] = {"BA", "EB", "DE", "AD"};
  for (const char* want : expected) {
    changes.clear();
    step(*control);
    EXPECT_EQ(colours({first, second}), want);
    EXPECT_EQ(changes, (std::vector<std::vector<ItemBase*>>{{first, second}}));
    EXPECT_FLOAT_EQ(control->changeWaitTime, MatchConfig::Cof_Time_LightBulbChange);
    EXPECT_FALSE(control->handleComplete());
    EXPECT_TRUE(control->happenChangedList.empty());
    frames(*control, 3);
    EXPECT_TRUE(control->handleComplete());
  }
  // The parts show the root's colour and take side hits of it alone.
  auto* part = dynamic_cast<ItemLightBulb*>(pool->getFixedTypeItem(2, 0, Ele_LightBulb));
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->getMatchPiecesType(), PiecesType_A);
  EXPECT_TRUE(part->itemNeedPiecesRoundMatch(PiecesType_A));
  EXPECT_FALSE(part->itemNeedPiecesRoundMatch(PiecesType_B));
}

// Two steps before the board settles owe two changes; the second waits out the first one's pause.
TEST_F(LightBulbControlTest, TwoStepsGiveTwoChangesAPauseApart) {
  ItemLightBulb* only = bulb(0, PiecesType_A);
  control->happenConsumeStep();
  control->happenConsumeStep();
  frames(*control, 2);
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_EQ(control->needChangeTimes, 1);
  frames(*control, 2);  // 0.125 s of the 0.16 s pause
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_FALSE(control->handleComplete());
  frames(*control, 1);
  EXPECT_EQ(changes.size(), 2u);
  EXPECT_EQ(only->getMatchPiecesType(), PiecesType_E);
  frames(*control, 3);
  EXPECT_TRUE(control->handleComplete());
}

// Unlike other step changes, bulbs do not wait for the step-change lock or for running effects.
TEST_F(LightBulbControlTest, BulbsChangeWhileStepChangesAreLocked) {
  ItemLightBulb* only = bulb(0, PiecesType_B);
  pool->increaseStepConsumeAutoChangeLock();
  step(*control);
  pool->decreaseStepConsumeAutoChangeLock();
  EXPECT_EQ(only->getMatchPiecesType(), PiecesType_E);
  EXPECT_EQ(changes.size(), 1u);
}

// A bulb outside the match zone, or on a match-invalid cell, keeps its colour; with no allowed colour of
// the cycle none changes. A change that recolours nothing posts nothing, sets no pause and is used up.
TEST_F(LightBulbControlTest, BulbsThatCannotChangeKeepTheirColour) {
  struct Case {
    const char* name;
    void (*setUp)(MatchDataPool&);
  };
  const Case cases[] = {
      {"outside the match zone", [](MatchDataPool&) { MatchDataPool::MZ_StartColumn = 1; }},
      {"match invalid",
       [](MatchDataPool& store) { store.increaseStateAtColumnRow(0, 2, ChessBoardState_InvalidMatch, 1); }},
      {"only C allowed", [](MatchDataPool& store) { store.lightBulbChangeColorEnable = {PiecesType_C}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board(kEmptyBoard);
    ItemLightBulb* held = bulb(0, PiecesType_D);
    c.setUp(*pool);
    changes.clear();
    step(*control);
    EXPECT_EQ(held->getMatchPiecesType(), PiecesType_D);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(control->changeWaitTime, 0.0f);
    EXPECT_EQ(control->needChangeTimes, 0);
    EXPECT_TRUE(control->handleComplete());
    MatchDataPool::MZ_StartColumn = 0;
  }
}

class LightBulbLevelTest : public StepChangeLevelFixture {};

// The level's own colour list; each move recolours the bulb once and every turn settles.
TEST_F(LightBulbLevelTest, EachMoveMovesTheBulbToTheLevelsNextColour) {
  std::string text = levelText(7, 7, 6, {{"2,5", "92,1,2"}});
  text.insert(text.size() - 1, R"(, "lightBulb": [2,4,6])");
  play(text);
  ASSERT_TRUE(settle());
  const std::vector<ItemBase*>* bulbs = pool->getElementList(Ele_LightBulb);
  ASSERT_NE(bulbs, nullptr);
  ASSERT_EQ(bulbs->size(), 1u);
  auto* only = dynamic_cast<ItemLightBulb*>(bulbs->front());
  ASSERT_NE(only, nullptr);
  EXPECT_EQ(only->getMatchPiecesType(), PiecesType_B);
  const PiecesType expected[] = {PiecesType_D, PiecesType_F, PiecesType_B, PiecesType_D};
  for (PiecesType want : expected) {
    if (pool->getElementCount(Ele_LightBulb) == 0 || over()) break;  // matched away
    ASSERT_TRUE(playMove());
    EXPECT_TRUE(testsupport::isSettledBoard(*pool));
    if (pool->getElementCount(Ele_LightBulb) == 1) {
      EXPECT_EQ(colourLetter(only->getMatchPiecesType()), colourLetter(want));
    }
  }
  EXPECT_GE(recorder.count(Msg_LightBulbChangeColor), 1);
}

// A level loaded while a move's change is still owed starts clean: the new level's bulb keeps its colour
// until a move is made on it.
TEST_F(LightBulbLevelTest, ALevelLoadedMidTurnOwesNoChangeOfTheLevelBefore) {
  const std::string text = levelText(7, 7, 6, {{"2,5", "92,1,2"}});
  play(text);
  ASSERT_TRUE(settle());
  ASSERT_NE(makeMove(), nullptr);
  ASSERT_TRUE(stepper.runUntil([this] { return director->MatchState() != GameState_WaitSwap || over(); },
                               [this](float dt) { tick(dt); }, 600));
  ASSERT_FALSE(over());
  play(text);
  recorder.clear();
  ASSERT_TRUE(settle());
  EXPECT_EQ(recorder.count(Msg_LightBulbChangeColor), 0);
  const std::vector<ItemBase*>* bulbs = pool->getElementList(Ele_LightBulb);
  ASSERT_NE(bulbs, nullptr);
  ASSERT_EQ(bulbs->size(), 1u);
  EXPECT_EQ(dynamic_cast<ItemLightBulb*>(bulbs->front())->getMatchPiecesType(), PiecesType_B);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

}  // namespace
}  // namespace MatchThree
