/*
 * Exercises the helpers that judge a board at rest and a reported level result, by building small
 * pools by hand, breaking a rule and comparing the exact violation texts. The settled-board tests
 * first demand a board without violations, so that a text can come only from the damage just done,
 * then undo the damage and demand the same again. The board size lives in static fields of
 * MatchDataPool, so these tests set it before initData and call resetStatics at both ends, which
 * keeps one test's size from reaching the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/Pieces.h"
#include "support/BoardInvariants.h"

namespace {

using namespace MatchThree;

TEST(BoardInvariantsTest, NamesEveryCounterAndLockLeftRaised) {
  MatchDataPool::resetStatics();
  MatchDataPool::TotalNumColumns = 2;
  MatchDataPool::TotalNumRows = 2;
  MatchDataPool level;
  level.initData();
  EXPECT_TRUE(testsupport::isSettledBoard(level));

  // ForbidFill is the first of the four printed counters, so one raise gives 1/0/0/0. The global
  // lock is raised after it but expected first: the order of the texts follows the checker, not
  // the calls.
  level.increaseStateAtColumnRow(1, 0, ChessBoardState_ForbidFill, 1);
  level.increaseGlobalSwapLock();
  const auto violations = testsupport::settledBoardViolations(level);
  ASSERT_EQ(violations.size(), 2u);
  EXPECT_EQ(violations[0], "global swap lock 1");
  EXPECT_EQ(violations[1], "cell (1,0) counters 1/0/0/0");
  EXPECT_FALSE(testsupport::isSettledBoard(level));

  level.decreaseStateAtColumnRow(1, 0, ChessBoardState_ForbidFill, 1);
  level.decreaseGlobalSwapLock();
  EXPECT_TRUE(testsupport::isSettledBoard(level));
  MatchDataPool::resetStatics();
}

TEST(BoardInvariantsTest, TheIndexesAndTheBoardMustNameTheSameItems) {
  MatchDataPool::resetStatics();
  MatchDataPool::TotalNumColumns = 3;
  MatchDataPool::TotalNumRows = 1;
  MatchDataPool level;
  level.initData();
  ItemBase* ice = level.createElementAddToCBAndRecord(0, 0, Ele_Ice, 1, 0, 0, 0, 0);
  ItemBase* chocolate = level.createElementAddToCBAndRecord(1, 0, Ele_Chocolate, 1, 0, 0, 0, 0);
  Pieces* piece = level.createPiecesAddToCBAndRecord(2, 0, PiecesType_A, PiecesEffect_None, 1);
  ASSERT_TRUE(testsupport::isSettledBoard(level));
  // The ids are read back from the created items, because the checker prints them and they are not
  // fixed by the test. A plain piece prints -1 where an element prints its number.
  const std::string iceName = "element 14 id " + std::to_string(ice->ObjUUID()) + " at (0,0)";
  const std::string chocolateName = "element 22 id " + std::to_string(chocolate->ObjUUID()) + " at (1,0)";
  const std::string pieceName = "element -1 id " + std::to_string(piece->ObjUUID()) + " at (2,0)";

  struct Case {
    const char* what;
    // All cases run on the same level, so mendIt must exactly reverse breakIt or the next case
    // would report leftovers.
    std::function<void()> breakIt, mendIt;
    std::vector<std::string> expected;
  };
  // The ice leaves its cell but stays in both indexes, so a single removal gives two texts. The
  // chocolate and the piece each leave one index while still on the board, which gives one text
  // each.
  const std::vector<Case> cases = {
      {"an indexed item out of its cell",
       [&] { level.getMatchItem(0, 0)->removeItem(ice); },
       [&] { level.getMatchItem(0, 0)->addItem(ice); },
       {"indexed " + iceName + " stands in no cell", "id-indexed " + iceName + " stands in no cell"}},
      {"a board item missing from the element index",
       [&] { level.removeElementTypeRecord(chocolate); },
       [&] { level.recordElementByType(chocolate); },
       {chocolateName + " on the board is not in the element index"}},
      {"a piece missing from the id index",
       [&] { level.removeElementIdRecord(piece); },
       [&] { level.recordElementById(piece); },
       {pieceName + " on the board is not in the id index"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.breakIt();
    EXPECT_EQ(testsupport::settledBoardViolations(level), c.expected);
    c.mendIt();
    EXPECT_TRUE(testsupport::isSettledBoard(level));
  }
  MatchDataPool::resetStatics();
}

TEST(BoardInvariantsTest, AResultMustAgreeWithTheMissionsAndTheLimit) {
  struct Case {
    const char* what;
    bool victory;
    bool impossible;
    MissionLimitTypeEnum limit;
    int32_t progressB;  // colour B's target is 4; colour A is always complete
    float left;         // steps or seconds left
    std::vector<std::string> expected;
  };
  // A loss is accepted with no steps or no time left, or when the director calls the level
  // impossible, which excuses the 5 steps left in that row. Progress 5 against target 4 still
  // counts as complete, so the last row fails on the missions although its steps are 0.
  const std::vector<Case> cases = {
      {"a victory with every target reached", true, false, MissionLimit_Step, 4, 3, {}},
      {"a victory short of a target",
       true,
       false,
       MissionLimit_Step,
       3,
       0,
       {"victory reported with mission 2 at 3/4"}},
      {"a loss out of steps", false, false, MissionLimit_Step, 3, 0, {}},
      {"a loss out of time", false, false, MissionLimit_Time, 0, 0, {}},
      {"a loss the director found impossible", false, true, MissionLimit_Step, 3, 5, {}},
      {"a loss with steps left", false, false, MissionLimit_Step, 3, 2, {"loss reported with 2 steps left"}},
      {"a loss with time left",
       false,
       false,
       MissionLimit_Time,
       3,
       1.5f,
       {"loss reported with 1.500000 s left"}},
      {"a loss with every target reached",
       false,
       false,
       MissionLimit_Step,
       5,
       0,
       {"loss reported with every mission complete"}},
  };
  for (const Case& c : cases) {
    MatchDataPool::resetStatics();
    MatchDataPool level;
    level.missionTargetList.set(Mission_ColorA, 2);
    level.missionTargetList.set(Mission_ColorB, 4);
    level.missionProgressList.set(Mission_ColorA, 2);
    level.missionProgressList.set(Mission_ColorB, c.progressB);
    level.MissionLimitType = c.limit;
    // One limit is filled according to the type, and the text follows it: 1.5 seconds print as
    // "1.500000 s", while steps are cast to a whole number and print as "2 steps".
    if (c.limit == MissionLimit_Time) {
      level.RemainTime = Zorvin::SafeFloat(c.left);
    } else {
      level.RemainStep = Zorvin::SafeInt(static_cast<int32_t>(c.left));
    }
    EXPECT_EQ(testsupport::resultViolations(level, c.victory, c.impossible), c.expected) << c.what;
  }
  MatchDataPool::resetStatics();
}

}  // namespace
