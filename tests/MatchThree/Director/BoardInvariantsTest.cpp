#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchThree/Model/MatchDataPool.h"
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
