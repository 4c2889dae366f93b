/*
 * Checks where butter may be put and what a broken butter pot leaves. The rule test asks the
 * control about single cells of small text boards, with one obstacle or flag at a time. The play
 * test strikes a pot in a running level and follows the butter from the break message to the
 * settled board.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BreakPlayFixture.h"
#include "MatchThree/Director/ScriptedBoardFixture.h"
#include "MatchThree/Elements/ButterPotControl.h"
#include "MatchThree/Model/Pieces.h"
#include "support/BoardFromText.h"

namespace MatchThree {
namespace {

class ButterPotRuleTest : public ScriptedBoardFixture {};

// Each case gets a fresh board and control, so nothing placed for one case affects the next.
TEST_F(ButterPotRuleTest, ButterGoesUnderButterOrNothingAndBesideNoFixedOrLinkedMiddleItem) {
  struct Case {
    const char* name;
    MyElement element;  // put on cell (0, 1); Ele_None: the plain piece
    int32_t option;
    bool accepted;
  };
  const Case cases[] = {
      {"plain piece", Ele_None, 0, true},
      {"butter on top", Ele_Butter, 0, true},
      {"another top item", Ele_RoofTile, 0, false},
      {"magnet", Ele_Magnet, 0, false},
      {"UFO launcher", Ele_UFOLauncher, 0, false},
      {"multi-cell item", Ele_Bush, 0, false},
      {"ice below", Ele_Ice, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board("ABA\nBAB\nABA\n");
    ButterPotControl control(pool);
    if (c.element != Ele_None) {
      ASSERT_NE(testsupport::putElementOver(*pool, 0, 1, c.element, 1, c.option), nullptr);
    }
    EXPECT_EQ(control.isBreakEnableAtColumnRow(0, 1), c.accepted);
  }
  struct Flag {
    const char* name;
    bool permanent;
    bool linkAppear;
  };
  // Only the left piece carries the flag, so the right one shows that the refusal applies to that
  // cell alone. Column 2 lies outside this two-column board and must be refused too.
  for (const Flag& f : {Flag{"permanent", true, false}, Flag{"link item showing", false, true}}) {
    SCOPED_TRACE(f.name);
    board("AB\n");
    ButterPotControl control(pool);
    at(0, 0)->setIsPermanent(f.permanent);
    at(0, 0)->setIsLinkItemAppear(f.linkAppear);
    EXPECT_FALSE(control.isBreakEnableAtColumnRow(0, 0));
    EXPECT_TRUE(control.isBreakEnableAtColumnRow(1, 0));
    EXPECT_FALSE(control.isBreakEnableAtColumnRow(2, 0));
  }
}

class ButterPotPlayTest : public elementtest::BreakPlayTest {};

TEST_F(ButterPotPlayTest, ABrokenPotButtersTheBlockAroundItAfterItsShow) {
  directortest::LevelText text;
  text.columns = 5;
  text.rows = 5;
  text.elements[{2, 2}] = "101,1";
  start(text);
  ItemBase* pot = first(Ele_ButterPot);
  ASSERT_NE(pot, nullptr);
  ASSERT_NE(director->getButterPotControl(), nullptr);
  // The butter placed next at (1, 1) counts as offset (-1, -1) only while the pot stands here.
  ASSERT_EQ(pot->getCell(), CoordinateInt(2, 2));
  ItemBase* butter = pool->createElementAddToCBAndRecord(1, 1, Ele_Butter, 1, 0, 0, 0, 0);

  elementtest::BreakOverCapture over(pool);
  ASSERT_TRUE(strikeAndSettle(pot));
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  ASSERT_EQ(over.lists.size(), 1u);
  EXPECT_EQ(over.elements, std::vector<MyElement>{Ele_ButterPot});
  EXPECT_EQ(over.ids, std::vector<uint64_t>{pot->ObjUUID()});
  EXPECT_TRUE(over.allPlaced);
  std::vector<CoordinateInt> expected;
  // Expected cells follow the control's own offset table, so this checks that every offset is
  // used, in table order, with none skipped on a 5 by 5 board.
  for (const CoordinateInt& offset : ButterPotControl::PotBreakOffsetPos)
    expected.push_back(pot->getCell() + offset);
  EXPECT_EQ(elementtest::BreakPlayTest::cellsOf(over.lists[0]), expected);
  // Comparing the pointer shows that the old butter is kept and listed, not replaced by a new
  // item.
  EXPECT_EQ(over.lists[0][6], butter);  // (-1, -1): the butter already there
  for (ItemBase* item : over.lists[0]) {
    EXPECT_EQ(item->ElementType(), Ele_Butter);
    // Checked after the turn has settled, so the butter must still be the top item once the
    // cascades are over, not just when the message came.
    EXPECT_EQ(pool->getTopOrderItem(item->Column, item->Row, true), item);
  }
  EXPECT_EQ(recorder.count(Msg_ButterPotBreak), 1);
}

}  // namespace
}  // namespace MatchThree
