#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BreakPlayFixture.h"
#include "MatchThree/Elements/BushControl.h"
#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {
namespace {

class BushPlayTest : public elementtest::BreakPlayTest {};

TEST_F(BushPlayTest, ABrokenBushIcesItsBlockAndTheRingAroundIt) {
  directortest::LevelText text;
  text.columns = 5;
  text.rows = 5;
  text.elements[{1, 2}] = "83,1";
  start(text);
  ItemBase* bush = first(Ele_Bush);
  ASSERT_NE(bush, nullptr);
  BushControl* control = director->getBushControl();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->breakCreateEleLevel, 2);
  EXPECT_EQ(control->breakDuration, MatchConfig::Cof_Time_BushBreak);
  const CoordinateInt cell = bush->getCell();
  const auto around = [&](int32_t column, int32_t row) { return cell + CoordinateInt(column, row); };
  // Existing ice: one below the new level is raised, one above keeps its level; a lump refuses ice.
  ItemBase* low =
      pool->createElementAddToCBAndRecord(around(-1, 0).column, around(-1, 0).row, Ele_Ice, 1, 0, 0, 0, 0);
  ItemBase* high =
      pool->createElementAddToCBAndRecord(around(2, 1).column, around(2, 1).row, Ele_Ice, 3, 0, 0, 0, 0);
  ASSERT_NE(pool->createElementAddToCBAndRecord(around(2, -2).column, around(2, -2).row, Ele_Marshmallow_Lump,
                                                1, 0, 0, 0, 0),
            nullptr);
  pool->setMissionNeedRemoveAll(Mission_Ice, true);
  pool->missionTargetList[Mission_Ice] = 2;

  elementtest::BreakOverCapture over(pool);
  ASSERT_TRUE(strikeAndSettle(bush));
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  ASSERT_EQ(over.lists.size(), 1u);
  EXPECT_EQ(over.elements, std::vector<MyElement>{Ele_Bush});
  EXPECT_TRUE(over.allPlaced);
  std::vector<CoordinateInt> expected;
  for (const CoordinateInt& offset : BushControl::BushBreakOffsetPos) {
    if (offset != CoordinateInt(2, -2)) expected.push_back(cell + offset);
  }
  EXPECT_EQ(elementtest::BreakPlayTest::cellsOf(over.lists[0]), expected);
  for (std::size_t i = 0; i < over.lists[0].size(); ++i) {
    EXPECT_EQ(over.levels[0][i], over.lists[0][i] == high ? 3 : 2) << i;
  }
  EXPECT_NE(std::find(over.lists[0].begin(), over.lists[0].end(), low), over.lists[0].end());
  // Thirteen new ice items: fifteen cells less the two that held ice.
  EXPECT_EQ(pool->missionTargetList[Mission_Ice], 2 + 13);
  EXPECT_EQ(recorder.count(Msg_BushBreak), 1);
}

}  // namespace
}  // namespace MatchThree
