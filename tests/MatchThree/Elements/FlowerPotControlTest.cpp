/*
 * Covers the flower pot's break in two parts: the rule for which cells may take ice, asked of a
 * control built by hand, and a whole turn played through the director. In the played turn the pot
 * is struck, ice appears on the cells in its range, and a closing message lists the ice once the
 * show is over. The two fixtures differ because the rule needs just a static board.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BreakPlayFixture.h"
#include "MatchThree/Director/ScriptedBoardFixture.h"
#include "MatchThree/Elements/FlowerPotControl.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {
namespace {

class FlowerPotRuleTest : public ScriptedBoardFixture {};

TEST_F(FlowerPotRuleTest, IceGoesOnlyWhereTheMiddleIsNotPermanentAndTheBottomIsEmptyOrIce) {
  struct Case {
    const char* name;
    MyElement bottom;  // Ele_None: nothing below the piece
    bool permanentMiddle;
    bool accepted;
  };
  const Case cases[] = {
      {"plain piece", Ele_None, false, true},
      {"ice below", Ele_Ice, false, true},
      {"ceramic tile below", Ele_CeramicTile, false, false},
      {"marshmallow lump below", Ele_Marshmallow_Lump, false, false},
      {"permanent middle item", Ele_None, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The '#' is a hole at column 2 of the upper row. The board has rows 0 and 1, so row 2 in the
    // last check lies just above it.
    board("AB#\nBAB\n");
    FlowerPotControl control(pool);
    if (c.bottom != Ele_None) {
      ASSERT_NE(pool->createElementAddToCBAndRecord(0, 0, c.bottom, 1, 0, 0, 0, 0), nullptr);
    }
    // The flag goes on the piece itself, which is the cell's middle item.
    at(0, 0)->setIsPermanent(c.permanentMiddle);
    EXPECT_EQ(control.isBreakEnableAtColumnRow(0, 0), c.accepted);
    // Holes and cells off the board never are.
    EXPECT_FALSE(control.isBreakEnableAtColumnRow(2, 1));
    EXPECT_FALSE(control.isBreakEnableAtColumnRow(-1, 0));
    EXPECT_FALSE(control.isBreakEnableAtColumnRow(0, 2));
  }
}

TEST_F(FlowerPotRuleTest, TakesItsSettingsFromTheRules) {
  // Set before the control is built, because the test expects breakDuration to hold this value
  // straight after construction, with no further call.
  MatchConfig::Cof_Time_FlowerPotBreak = 0.5f;
  FlowerPotControl control(pool);
  EXPECT_EQ(control.breakEleType, Ele_FlowerPot);
  EXPECT_EQ(control.breakCreateEleType, Ele_Ice);
  EXPECT_EQ(control.breakCreateEleLevel, 1);
  EXPECT_EQ(control.breakCreateMissionType, Mission_Ice);
  EXPECT_EQ(control.breakDuration, 0.5f);
  EXPECT_EQ(control.breakRangeOffsetPos,
            std::vector<CoordinateInt>(FlowerPotControl::PotBreakOffsetPos.begin(),
                                       FlowerPotControl::PotBreakOffsetPos.end()));
}

class FlowerPotPlayTest : public elementtest::BreakPlayTest {};

TEST_F(FlowerPotPlayTest, APotInACornerIcesTheCellsAroundItOnTheBoardAndTheTurnWaitsForIt) {
  directortest::LevelText text;
  text.columns = 4;
  text.rows = 4;
  text.elements[{0, 0}] = "85,1";
  start(text);
  ItemBase* pot = first(Ele_FlowerPot);
  ASSERT_NE(pot, nullptr);
  ASSERT_NE(director->getFlowerPotControl(), nullptr);
  const CoordinateInt cell = pot->getCell();
  // An existing ice next to the pot, above the level a pot leaves: listed, kept at its level.
  const CoordinateInt beside(cell.column == 0 ? 1 : cell.column - 1, cell.row);
  ItemBase* ice = pool->createElementAddToCBAndRecord(beside.column, beside.row, Ele_Ice, 2, 0, 0, 0, 0);
  std::vector<CoordinateInt> expected;
  // Builds the expected cells in the order of the offset table, leaving out those beyond the four
  // by four board. The order matters, because the reported list is compared element by element.
  for (const CoordinateInt& offset : FlowerPotControl::PotBreakOffsetPos) {
    const CoordinateInt target = cell + offset;
    if (target.column >= 0 && target.column < 4 && target.row >= 0 && target.row < 4)
      expected.push_back(target);
  }
  ASSERT_EQ(expected.size(), 4u);  // a corner

  // The capture has to exist before the strike, or it would miss the closing message.
  elementtest::BreakOverCapture over(pool);
  ASSERT_TRUE(strikeAndSettle(pot));
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  ASSERT_EQ(over.lists.size(), 1u);
  EXPECT_EQ(over.elements, std::vector<MyElement>{Ele_FlowerPot});
  EXPECT_EQ(over.ids, std::vector<uint64_t>{pot->ObjUUID()});
  EXPECT_EQ(elementtest::BreakPlayTest::cellsOf(over.lists[0]), expected);
  EXPECT_TRUE(over.allPlaced);
  // The same ice object must be in the list, so a cell that already has ice keeps it and does not
  // get a new one.
  EXPECT_NE(std::find(over.lists[0].begin(), over.lists[0].end(), ice), over.lists[0].end());
  // Levels follow the order of the expected cells. The neighbour keeps its 2 and the other three
  // cells have new ice at level 1.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(over.levels[0][i], expected[i] == beside ? 2 : 1) << i;
  }
  // The pot's message comes first, the closing one after the show.
  const std::vector<MsgDispatchType> types = recorder.types();
  const auto broke = std::find(types.begin(), types.end(), Msg_FlowerPotBreak);
  const auto closed = std::find(types.begin(), types.end(), Msg_ItemBreakOver);
  ASSERT_NE(broke, types.end());
  EXPECT_LT(broke, closed);
  EXPECT_EQ(recorder.count(Msg_FlowerPotBreak), 1);
}

}  // namespace
}  // namespace MatchThree
