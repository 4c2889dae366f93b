#include <gtest/gtest.h>

#include <vector>

#include "ChainReactionFixture.h"
#include "MatchThree/Messages/MsgElement.h"
#include "MatchThree/Model/Items/ItemSingleCellBlockers.h"
#include "MatchThree/Model/MatchConfig.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

using elementtest::Cells;

class BlackCandyControlTest : public elementtest::ChainReactionFixture {
 protected:
  ItemBlackCandy* candy(int32_t column, int32_t row) const {
    return itemAt<ItemBlackCandy>(column, row, Ele_BlackCandy);
  }

  std::vector<std::pair<int32_t, Cells>> waves;  // (frame, cells) of every MsgBlackCandyMatch
  testsupport::MessageTap<MsgBlackCandyMatch> tap{
      [this](const MsgBlackCandyMatch& m) { waves.emplace_back(frame, cellsOf(*m.blackCandyMatchList)); }};
};

TEST_F(BlackCandyControlTest, GroupModeSetsOffTheWholeTouchingGroupInOneUpdate) {
  MatchConfig::Cof_BlackCandyMatchMode = 1;
  directortest::LevelText text;
  text.columns = 5;
  text.rows = 4;
  // A group of five in an L with a branch, levels 1 to 3, and a lone candy touching it only diagonally.
  text.elements[{1, 1}] = "42,1";
  text.elements[{1, 2}] = "42,3";
  text.elements[{0, 1}] = "42,2";
  text.elements[{2, 1}] = "42,2";
  text.elements[{2, 0}] = "42,1";
  text.elements[{3, 2}] = "42,1";
  start(text);

  strike(candy(1, 1));
  ASSERT_EQ(candy(1, 1)->ItemLevel(), 0);
  frames(1);
  // The struck candy, then its group depth first: row + 1, row - 1, column - 1, column + 1.
  ASSERT_EQ(waves.size(), 1u);
  EXPECT_EQ(waves[0].second, (Cells{{1, 1}, {1, 2}, {0, 1}, {2, 1}, {2, 0}}));
  for (const auto& [c, r] : waves[0].second) EXPECT_EQ(candy(c, r)->MatchState(), MatchState_Matching);
  EXPECT_TRUE(candy(3, 2)->isMatchStateNone());
  EXPECT_EQ(pool->getElementCount(Ele_BlackCandy), 1);

  ASSERT_TRUE(settleCounting());
  EXPECT_EQ(waves.size(), 1u);
  EXPECT_EQ(candy(1, 2), nullptr);
  EXPECT_NE(candy(3, 2), nullptr);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(BlackCandyControlTest, ChainModeReachesOneRingPerGapAndHoldsTheTurn) {
  MatchConfig::Cof_BlackCandyMatchMode = 2;
  MatchConfig::Cof_MatchTime_ItemBlackCandyGap = 0.25f;  // eight frames
  directortest::LevelText text;
  text.columns = 4;
  text.rows = 3;
  // The top row, so nothing falls into the cells the candies leave, and one candy under the second.
  text.elements[{0, 2}] = "42,1";
  for (int32_t c = 1; c < 4; ++c) text.elements[{c, 2}] = "42,2";
  text.elements[{1, 1}] = "42,2";
  start(text);

  strike(candy(0, 2));
  frames(1);
  ASSERT_EQ(waves.size(), 1u);
  EXPECT_EQ(waves[0].second, (Cells{{0, 2}}));
  EXPECT_TRUE(candy(1, 2)->isMatchStateNone());  // a chain waits for its gap, whatever the level

  // An entry fires in the first update after its time has run out: eight frames of gap, then one more.
  frames(8);
  EXPECT_EQ(waves.size(), 1u);
  frames(1);
  ASSERT_EQ(waves.size(), 2u);
  EXPECT_EQ(waves[1], (std::pair<int32_t, Cells>{10, {{1, 2}}}));
  EXPECT_NE(director->MatchState(), GameState_WaitSwap);

  // (1,2) reaches down to (1,1) and right to (2,2) in one wave of its own, then (3,2).
  ASSERT_TRUE(settleCounting());
  ASSERT_EQ(waves.size(), 4u);
  EXPECT_EQ(waves[2], (std::pair<int32_t, Cells>{19, {{1, 1}, {2, 2}}}));
  EXPECT_EQ(waves[3], (std::pair<int32_t, Cells>{28, {{3, 2}}}));
  EXPECT_EQ(pool->getElementCount(Ele_BlackCandy), 0);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(BlackCandyControlTest, ChainModePassesOverCandiesAlreadyMatching) {
  MatchConfig::Cof_BlackCandyMatchMode = 2;
  directortest::LevelText text;
  text.columns = 3;
  text.rows = 3;
  text.elements[{0, 2}] = "42,1";
  text.elements[{1, 2}] = "42,1";
  text.elements[{2, 2}] = "42,2";
  start(text);

  // (1,2) starts matching by its own hit before the chain of (0,2) reaches it.
  strike(candy(0, 2));
  strike(candy(1, 2), 2);
  frames(1);
  ASSERT_EQ(waves.size(), 2u);
  ASSERT_TRUE(settleCounting());
  // (0,2) finds (1,2) already matching; (1,2) sets off (2,2), whose own wave finds nothing.
  ASSERT_EQ(waves.size(), 3u);
  EXPECT_EQ(waves[2].second, (Cells{{2, 2}}));
}

TEST_F(BlackCandyControlTest, TheTwinQueryListsEveryTouchingPairOnce) {
  directortest::LevelText text;
  text.columns = 6;
  text.rows = 4;
  for (const auto& cell : Cells{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {4, 0}, {4, 2}, {5, 3}})
    text.elements[{cell.first, cell.second}] = "42,1";
  start(text);
  std::vector<std::pair<Cells, Cells>> pairs;
  const auto* twins = director->getTwinBlackCandyList();
  ASSERT_NE(twins, nullptr);
  Cells firsts;
  Cells seconds;
  for (const auto& [a, b] : *twins) {
    firsts.emplace_back(a->Column, a->Row);
    seconds.emplace_back(b->Column, b->Row);
  }
  // The 2x2 block gives its four edges, walked depth first from (0,0); the others touch nothing.
  EXPECT_EQ(firsts, (Cells{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
  EXPECT_EQ(seconds, (Cells{{0, 1}, {1, 1}, {1, 0}, {0, 0}}));
  EXPECT_EQ(director->getTwinBlackCandyList()->size(), 4u);  // rebuilt, not appended
}

TEST_F(BlackCandyControlTest, AFullSizeBoardOfOneGroupPlaysItsTurnWithoutDeepRecursion) {
  MatchConfig::Cof_BlackCandyMatchMode = 1;
  directortest::LevelText text;
  text.columns = 128;
  text.rows = 128;
  text.pieces = false;
  for (int32_t c = 0; c < 128; ++c) {
    for (int32_t r = 0; r < 128; ++r) text.elements[{c, r}] = "42,1";
  }
  loadOnly(text);
  const std::size_t pairs = director->getTwinBlackCandyList()->size();
  EXPECT_EQ(pairs, 2u * 128u * 127u);

  strike(candy(64, 64));
  frames(1);
  ASSERT_EQ(waves.size(), 1u);
  EXPECT_EQ(waves[0].second.size(), 128u * 128u);
  EXPECT_EQ(pool->getElementCount(Ele_BlackCandy), 0);
}

}  // namespace
}  // namespace MatchThree
