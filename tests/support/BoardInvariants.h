#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace MatchThree {
class MatchDataPool;
}

namespace testsupport {

// The invariants of a settled board: every cell state counter 0, the global drop and swap locks 0, no item
// locked, and every item standing in the cell that holds it. Returns one line per violation.
std::vector<std::string> settledBoardViolations(const MatchThree::MatchDataPool& level);

// For EXPECT_TRUE / ASSERT_TRUE after every turn of a playing test.
::testing::AssertionResult isSettledBoard(const MatchThree::MatchDataPool& level);

}  // namespace testsupport
