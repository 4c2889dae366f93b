/*
 * Checks when the hint control can name cells whose hits would finish all open missions. Each case
 * builds a board with chosen missions and elements, then reads the number of cells found, where 0
 * means no hint. The total may not pass four, each cell must finish its unit with one hit, and
 * some missions are hinted only when they stand alone.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "MatchThree/Director/PropHintControl.h"
#include "MatchThree/Model/MatchRandom.h"
#include "ScriptedBoardFixture.h"
#include "support/BoardFromText.h"

namespace MatchThree {
namespace {

class PropHintControlTest : public ScriptedBoardFixture {
 protected:
  // A 4x3 board of plain pieces with only the given missions open (target, progress).
  void level(const std::vector<std::pair<MissionTypeEnum, std::pair<int32_t, int32_t>>>& missions) {
    board(kPlainBoard);
    // board() opens a colour F mission with 99 units to go, which would rule out a hint in each
    // case, so both lists are emptied first.
    pool->missionTargetList.clear();
    pool->missionProgressList.clear();
    for (const auto& [type, counts] : missions) {
      pool->missionTargetList[type] = counts.first;
      pool->missionProgressList[type] = counts.second;
    }
  }
  // A failed assertion here leaves this helper, not the calling test.
  void item(int32_t column, int32_t row, MyElement kind, int32_t itemLevel) {
    ASSERT_NE(testsupport::putElementOver(*pool, column, row, kind, itemLevel), nullptr);
  }
  // A new control for each call, so no result carries over from an earlier case.
  int32_t hint() { return PropHintControl(pool).findPosToCompleteMission(); }
};

TEST_F(PropHintControlTest, CountsTheCellsWhoseHitsCompleteEveryOpenMission) {
  // Target 3 less progress 2 leaves one ice to hit.
  level({{Mission_Ice, {3, 2}}});
  item(1, 1, Ele_Ice, 1);
  EXPECT_EQ(hint(), 1);
  item(1, 1, Ele_IceBox, 1);
  EXPECT_EQ(hint(), 0) << "the ice is covered";

  level({{Mission_Ice, {2, 0}}, {Mission_Lamp, {2, 0}}});
  item(0, 0, Ele_Ice, 1);
  item(1, 0, Ele_Ice, 1);
  item(2, 1, Ele_Lamp, 1);
  item(3, 1, Ele_Lamp, 1);
  // Two ice and two lamps give four cells, the largest number still hinted.
  EXPECT_EQ(hint(), 4);
  item(3, 2, Ele_Lamp, 1);
  pool->missionTargetList[Mission_Lamp] = 3;
  EXPECT_EQ(hint(), 0) << "five cells in all";

  level({{Mission_Ice, {2, 0}}});
  item(0, 0, Ele_Ice, 2);
  item(1, 0, Ele_Ice, 1);
  EXPECT_EQ(hint(), 0) << "an ice of level 2 takes two hits";

  level({{Mission_Ice, {5, 0}}});
  for (int32_t column = 0; column < 4; ++column) item(column, 0, Ele_Ice, 1);
  item(0, 1, Ele_Ice, 1);
  EXPECT_EQ(hint(), 0) << "more than four units";
}

TEST_F(PropHintControlTest, OneUnitAndOneTypeMissionsAreHintedOnlyAlone) {
  level({{Mission_ColorA, {10, 9}}});
  MatchRandom::setChessBoardSeed(7);
  EXPECT_EQ(hint(), 1);
  // The generator state after the hint must equal the state after a single draw from the same
  // seed; an extra draw would shift later random results.
  const uint64_t afterHint = MatchRandom::random_next;
  MatchRandom::setChessBoardSeed(7);
  MatchRandom::Random();
  EXPECT_EQ(MatchRandom::random_next, afterHint) << "the colour finder draws once";

  level({{Mission_ColorA, {10, 8}}});
  EXPECT_EQ(hint(), 0);

  level({{Mission_ColorA, {10, 9}}, {Mission_Ice, {1, 0}}});
  item(1, 1, Ele_Ice, 1);
  EXPECT_EQ(hint(), 0);

  level({{Mission_Ice, {1, 0}}, {Mission_FruitDish, {1, 0}}});
  item(1, 1, Ele_Ice, 1);
  EXPECT_EQ(hint(), 0);

  level({{Mission_Chocolate, {3, 1}}});
  EXPECT_EQ(hint(), 0) << "no chocolate on the board: no cell to name";

  level({{Mission_Pumpkin, {1, 0}}});
  EXPECT_EQ(hint(), 0) << "a mission without a finder";

  level({});
  EXPECT_EQ(hint(), 0);
}

}  // namespace
}  // namespace MatchThree
