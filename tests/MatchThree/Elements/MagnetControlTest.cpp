/*
 * Checks pairs of magnets that face each other along a line and are pulled together by hits until
 * they meet and are matched out. Each test builds a level from text, strikes magnets and lets the
 * director run until the turn settles. A hit is first stored in NeedMoveCount; the pull then uses
 * it up and shortens the distance between the two.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BreakPlayFixture.h"
#include "MatchThree/Elements/MagnetControl.h"
#include "MatchThree/Model/Items/ItemMagnet.h"
#include "support/BoardInvariants.h"

namespace MatchThree {
namespace {

// Six by six with spawners over the top row; on row 2 a magnet faces right at column 0, line cells
// follow up to the partner facing left. Cells are encoded as column * 6 + row.
class MagnetPlayTest : public elementtest::BreakPlayTest {
 protected:
  // The partner stands at column lineCells + 1: three line cells put the pair at columns 0 and 4,
  // none puts it side by side at 0 and 1.
  void startLevel(int32_t lineCells, bool loneMagnet = false) {
    directortest::LevelText text;
    text.columns = 6;
    text.rows = 6;
    for (int c = 0; c < 6; ++c) text.elements[{c, 5}] = "1,1";
    text.elements[{0, 2}] = "105,1,2";
    // Each line cell names its left and right neighbours by code; for column 1 these are 0 * 6 + 2
    // = 2 and 2 * 6 + 2 = 14.
    for (int c = 1; c <= lineCells; ++c)
      text.elements[{c, 2}] =
          "106,1," + std::to_string((c - 1) * 6 + 2) + "," + std::to_string((c + 1) * 6 + 2);
    text.elements[{lineCells + 1, 2}] = "105,1,4";
    if (loneMagnet) text.elements[{5, 0}] = "105,1,1";
    start(text);
  }
  ItemMagnet* magnetAt(int32_t column, int32_t row) const {
    return pool->getItemWithType<ItemMagnet>(column, row, Ele_Magnet);
  }
  int32_t magnets() const {
    const std::vector<ItemBase*>* list = pool->getElementList(Ele_Magnet);
    return list == nullptr ? 0 : static_cast<int32_t>(list->size());
  }
};

TEST_F(MagnetPlayTest, PairsAcrossTheirLineAndAnswersItsCells) {
  startLevel(3);
  ItemMagnet* left = magnetAt(0, 2);
  ItemMagnet* right = magnetAt(4, 2);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(left->CoupledMagnet, right);
  EXPECT_EQ(right->CoupledMagnet, left);
  EXPECT_EQ(left->BetweenCoupledDistance, 3);
  EXPECT_EQ(right->BetweenCoupledDistance, 3);
  std::vector<CoordinateInt> cells{CoordinateInt(9, 9)};
  EXPECT_EQ(director->getMagneticLinePos(left->ObjUUID(), cells), 4) << "entries already there count too";
  EXPECT_EQ(cells, (std::vector<CoordinateInt>{{9, 9}, {1, 2}, {2, 2}, {3, 2}}));
  // An unknown id gives 0 rather than the list's size and leaves the four entries alone.
  EXPECT_EQ(director->getMagneticLinePos(987654321u, cells), 0);
  EXPECT_EQ(cells.size(), 4u);
}

// Three hits close the gap of three cells: the left magnet moves to column 1, the right one's pull
// leaves a distance of 1, and the last hit brings them together.
TEST_F(MagnetPlayTest, HitsPullThePairTogetherUntilBothAreMatchedOut) {
  for (const char* rules : {"default.yaml", "journey_drop.yaml"}) {
    SCOPED_TRACE(rules);
    useRules(rules);
    startLevel(3);
    recorder.clear();
    ItemMagnet* left = magnetAt(0, 2);
    MatchControl* match = director->getMatchControl();
    // The hit goes straight to the match control so that the owed move and the pulling stage can
    // be seen before the turn settles.
    match->itemIntoMatchStart(left, MatchInfoDef(MatchType_Vertical));
    EXPECT_EQ(left->NeedMoveCount, 1);
    director->setMatchState(GameState_Matching);
    tick(stepper.dt());
    ASSERT_EQ(left->MovingStage, 1);
    EXPECT_FALSE(left->itemMatchDecreaseLevel(1, MatchInfoDef(MatchType_Vertical)))
        << "refused while pulling";
    EXPECT_EQ(left->NeedMoveCount, 0);
    ASSERT_TRUE(stepper.runUntil([this] { return director->MatchState() == GameState_WaitSwap; },
                                 [this](float dt) { tick(dt); }, 2000));
    EXPECT_EQ(magnetAt(1, 2), left);
    EXPECT_EQ(left->DirectionType, Direction_Right);
    ASSERT_TRUE(strikeAndSettle(magnetAt(4, 2)));
    EXPECT_EQ(left->BetweenCoupledDistance, 1);
    ASSERT_TRUE(strikeAndSettle(left));
    // The pair is gone by now, so these checks use the messages and the board, not the old
    // pointers.
    EXPECT_EQ(recorder.count(Msg_MagnetAttractMove), 3);
    EXPECT_EQ(magnets(), 0) << "the pair met and was matched out";
    EXPECT_TRUE(testsupport::settledBoardViolations(*pool).empty());
    playMoves(3);
  }
}

// The neighbouring pair meets without being struck itself. The lone magnet has no partner to move
// towards, so its hit must leave no move owed.
TEST_F(MagnetPlayTest, APairPlacedTogetherMeetsAndALoneMagnetLetsTheTurnEnd) {
  startLevel(0, true);
  ItemMagnet* lone = magnetAt(5, 0);
  ASSERT_NE(lone, nullptr);
  ASSERT_TRUE(strikeAndSettle(lone));
  EXPECT_EQ(lone->NeedMoveCount, 0);
  EXPECT_EQ(magnets(), 1) << "only the lone magnet is left";
  playMoves(2);
}

}  // namespace
}  // namespace MatchThree
