#include <gtest/gtest.h>

#include <vector>

#include "ChainReactionFixture.h"
#include "MatchThree/Messages/MsgMatch.h"
#include "MatchThree/Model/Items/ItemSoil.h"
#include "MatchThree/Model/MatchConfig.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

using elementtest::Cells;

class SoilControlTest : public elementtest::ChainReactionFixture {
 protected:
  void SetUp() override {
    ChainReactionFixture::SetUp();
    MatchConfig::Cof_SoilExplodeGapTime = 0.125f;  // four frames
  }
  ItemSoil* soil(int32_t column, int32_t row) const { return itemAt<ItemSoil>(column, row, Ele_Soil); }

  // (frame, cell) of every hit on a soil, in order.
  std::vector<std::pair<int32_t, std::pair<int32_t, int32_t>>> setOff;
  testsupport::MessageTap<MsgItemMatch> tap{[this](const MsgItemMatch& m) {
    if (dynamic_cast<ItemSoil*>(m.matchItem) != nullptr)
      setOff.emplace_back(frame, std::make_pair(m.matchItem->Column, m.matchItem->Row));
  }};
};

TEST_F(SoilControlTest, AHitRunsThroughTheConnectedSoilsOfItsGroupOneGapAtATime) {
  directortest::LevelText text;
  text.columns = 6;
  text.rows = 4;
  // Group 7 along the top row (nothing falls into the cells it leaves), with a group-7 soil only
  // diagonal to its end and a group-8 soil under it.
  for (int32_t c = 0; c < 4; ++c) text.elements[{c, 3}] = "91,1,7";
  text.elements[{4, 2}] = "91,1,7";
  text.elements[{1, 2}] = "91,1,8";
  start(text, "[65,99]");

  strike(soil(0, 3));
  ASSERT_EQ(setOff.size(), 1u);
  // Recorded at the end of the first frame, then four frames of gap: each next soil five frames on.
  ASSERT_TRUE(settleCounting());
  Cells cells;
  std::vector<int32_t> at;
  for (const auto& [f, cell] : setOff) {
    at.push_back(f);
    cells.push_back(cell);
  }
  EXPECT_EQ(cells, (Cells{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
  EXPECT_EQ(at, (std::vector<int32_t>{0, 5, 9, 13}));
  EXPECT_NE(soil(1, 2), nullptr);
  EXPECT_NE(soil(4, 2), nullptr);
  EXPECT_EQ(pool->getFixedMissionProgressNum(Mission_Soil), 4);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
}

TEST_F(SoilControlTest, ASoilWithLevelsLeftSetsNothingOffAndTheTurnEndsAtOnce) {
  directortest::LevelText text;
  text.columns = 4;
  text.rows = 3;
  text.elements[{0, 2}] = "91,2,3";
  text.elements[{1, 2}] = "91,1,3";
  start(text);
  strike(soil(0, 2));
  ASSERT_TRUE(settleCounting());
  EXPECT_EQ(setOff.size(), 1u);  // the strike alone
  EXPECT_EQ(soil(0, 2)->ItemLevel(), 1);
  EXPECT_TRUE(soil(1, 2)->isMatchStateNone());
}

}  // namespace
}  // namespace MatchThree
