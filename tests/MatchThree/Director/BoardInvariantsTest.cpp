#include <gtest/gtest.h>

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

}  // namespace
