/*
 * Breaks a bush, alone and together with two flower pots, on levels run by the director, and
 * checks the ice left behind. Each test builds a small level text, starts it, sets the ice mission
 * target by hand, and only then registers its listeners and strikes. What a break did is captured
 * as each MsgItemBreakOver arrives, because cascades later in the same turn can hit the new ice.
 * The closing checks compare those captures with the board, the pool's element index and the
 * mission target.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BreakPlayFixture.h"
#include "MatchThree/Elements/BushControl.h"
#include "MatchThree/Model/MatchConfig.h"
#include "support/MessageTap.h"

namespace MatchThree {
namespace {

class BushPlayTest : public elementtest::BreakPlayTest {};

// The bush's cell is the top-left of its two by two block, so the area to ice runs from offset
// (-1, 1) to (2, -2). From column 1, row 2 of a 5 by 5 board that covers columns 0 to 3 and rows 0
// to 3, so no cell is lost to the board's edge.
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
  // New ice starts at this level, and the level checks at the end of the test rely on it being 2.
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
  // Set after the two ice items are placed, so the target starts at 2 for them and its rise during
  // the turn measures the ice the break makes.
  pool->setMissionNeedRemoveAll(Mission_Ice, true);
  pool->missionTargetList[Mission_Ice] = 2;

  elementtest::BreakOverCapture over(pool);
  ASSERT_TRUE(strikeAndSettle(bush));
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  ASSERT_EQ(over.lists.size(), 1u);
  EXPECT_EQ(over.elements, std::vector<MyElement>{Ele_Bush});
  EXPECT_TRUE(over.allPlaced);
  // Its own four cells, then the ring around them clockwise from above its top-left cell; the lump's
  // corner (2, -2) is left out.
  std::vector<CoordinateInt> expected;
  for (const CoordinateInt& offset : std::vector<CoordinateInt>{{0, 0},
                                                                {1, 0},
                                                                {1, -1},
                                                                {0, -1},
                                                                {0, 1},
                                                                {1, 1},
                                                                {2, 1},
                                                                {2, 0},
                                                                {2, -1},
                                                                {1, -2},
                                                                {0, -2},
                                                                {-1, -2},
                                                                {-1, -1},
                                                                {-1, 0},
                                                                {-1, 1}}) {
    expected.push_back(cell + offset);
  }
  // The order is compared as well as the cells, so a control that visits the ring differently
  // fails here even if it ices the same area.
  EXPECT_EQ(elementtest::BreakPlayTest::cellsOf(over.lists[0]), expected);
  // The levels are those copied when the message arrived: the low ice went from 1 to 2, new ice
  // stands at 2, and the high ice keeps its 3.
  for (std::size_t i = 0; i < over.lists[0].size(); ++i) {
    EXPECT_EQ(over.levels[0][i], over.lists[0][i] == high ? 3 : 2) << i;
  }
  // Finding the same object in the list shows that existing ice is raised in place and not swapped
  // for a new item.
  EXPECT_NE(std::find(over.lists[0].begin(), over.lists[0].end(), low), over.lists[0].end());
  // Thirteen new ice items: fifteen cells less the two that held ice.
  EXPECT_EQ(pool->missionTargetList[Mission_Ice], 2 + 13);
  EXPECT_EQ(recorder.count(Msg_BushBreak), 1);
}

// All three strikes land before the first tick, so the breaks run side by side and each must find
// the ice another has already made in a shared cell. A second ice there would show up as two
// objects for one cell, and as an index count above the number of iced cells.
TEST_F(BushPlayTest, ABushAndTwoPotsBreakingInOneFrameLeaveOneIceInEveryCellTheyShare) {
  directortest::LevelText text;
  text.columns = 8;
  text.rows = 8;
  text.elements[{3, 4}] = "83,1";
  text.elements[{1, 4}] = "85,1";
  text.elements[{6, 3}] = "85,1";
  start(text);
  pool->setMissionNeedRemoveAll(Mission_Ice, true);
  pool->missionTargetList[Mission_Ice] = 0;
  ItemBase* bush = first(Ele_Bush);
  const std::vector<ItemBase*>* pots = pool->getElementList(Ele_FlowerPot);
  ASSERT_NE(bush, nullptr);
  ASSERT_NE(pots, nullptr);
  ASSERT_EQ(pots->size(), 2u);
  // Copied before striking, because getElementList gives a pointer to the pool's list, whose
  // contents can change as pots break.
  const std::vector<ItemBase*> struck{(*pots)[0], (*pots)[1]};

  // Read when each break takes effect, before any cascade can hit the new ice.
  std::vector<std::string> misplaced;
  // These start at -1, which no count can equal, so the checks fail if no break is reported. Each
  // break overwrites them, which leaves the values of the last one.
  int32_t indexedAtLastBreak = -1;
  int32_t onBoardAtLastBreak = -1;
  int32_t targetAtLastBreak = -1;
  testsupport::MessageTap<MsgItemBreakOver> tap{[&](const MsgItemBreakOver& m) {
    for (const ItemBase* ice : *m.itemList) {
      // Listed ice must be the bottom item of its own cell; an ice that was made but never placed,
      // or was displaced by another, is noted here.
      if (pool->getBottomOrderItem(ice->Column, ice->Row, false) != ice) {
        misplaced.push_back("(" + std::to_string(ice->Column) + "," + std::to_string(ice->Row) + ")");
      }
    }
    indexedAtLastBreak = pool->getElementCount(Ele_Ice);
    onBoardAtLastBreak = 0;
    // The board is scanned apart from the index: the scan counts at most one ice per cell, while
    // the index also counts an ice that is recorded but not on the board.
    for (int32_t column = 0; column < pool->gridColumns(); ++column) {
      for (int32_t row = 0; row < pool->gridRows(); ++row) {
        const ItemBase* bottom = pool->getBottomOrderItem(column, row, false);
        if (bottom != nullptr && bottom->ElementType() == Ele_Ice) ++onBoardAtLastBreak;
      }
    }
    targetAtLastBreak = pool->missionTargetList[Mission_Ice];
  }};
  elementtest::BreakOverCapture over(pool);
  // The pots are only put into matching here; the turn starts running inside strikeAndSettle,
  // after the bush has been struck too.
  for (ItemBase* pot : struck) {
    director->getMatchControl()->itemIntoMatchStart(pot, MatchInfoDef(MatchType_Vertical));
  }
  ASSERT_TRUE(strikeAndSettle(bush));
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  ASSERT_EQ(over.lists.size(), 3u);
  EXPECT_TRUE(misplaced.empty()) << testing::PrintToString(misplaced);

  // Every listed cell holds one ice, the one every list names there, at the highest level a break
  // over it leaves.
  std::map<std::pair<int32_t, int32_t>, const ItemBase*> iceAt;
  std::map<std::pair<int32_t, int32_t>, int32_t> levelAt;
  std::size_t listed = 0;
  for (std::size_t b = 0; b < over.lists.size(); ++b) {
    const int32_t leaves = over.elements[b] == Ele_Bush ? 2 : 1;
    for (const ItemBase* ice : over.lists[b]) {
      const std::pair<int32_t, int32_t> cell{ice->Column, ice->Row};
      // emplace keeps the first entry, so a later list naming the same cell is compared with the
      // ice seen there first.
      const auto [at, fresh] = iceAt.emplace(cell, ice);
      EXPECT_EQ(at->second, ice) << "two ice for (" << cell.first << "," << cell.second << ")";
      // A missing entry starts at 0, and the highest level wins: a cell under both the bush and a
      // pot gives max(2, 1) = 2, whichever list comes first.
      levelAt[cell] = std::max(levelAt[cell], leaves);
      ++listed;
    }
  }
  // Both breaks were made in one frame, before either took effect: each list shows the raised level.
  for (std::size_t b = 0; b < over.lists.size(); ++b) {
    for (std::size_t i = 0; i < over.lists[b].size(); ++i) {
      const ItemBase* ice = over.lists[b][i];
      const std::pair<int32_t, int32_t> cell{ice->Column, ice->Row};
      EXPECT_EQ(over.levels[b][i], levelAt[cell]) << "(" << ice->Column << "," << ice->Row << ")";
    }
  }
  // Guards the layout: if no cell were listed twice, the test would say nothing about sharing.
  EXPECT_LT(iceAt.size(), listed) << "the areas overlap";
  EXPECT_EQ(indexedAtLastBreak, static_cast<int32_t>(iceAt.size()));
  EXPECT_EQ(onBoardAtLastBreak, static_cast<int32_t>(iceAt.size()));
  EXPECT_EQ(targetAtLastBreak, static_cast<int32_t>(iceAt.size())) << "each ice made counts once";
}

}  // namespace
}  // namespace MatchThree
