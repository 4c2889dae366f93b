#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace MatchThree {
class MatchControl;
class MatchDataPool;
}  // namespace MatchThree

namespace testsupport {

// The invariants of a settled board: every cell state counter 0, the global drop and swap locks 0, no item
// locked, no colour aimed at, every item standing in the cell that holds it, no cell reserved as a
// destination or awaiting an arriving item, and in the match control (null: none to check) no timed effect
// in flight and no colour's chains held. Returns one line per violation.
std::vector<std::string> settledBoardViolations(const MatchThree::MatchDataPool& level,
                                                const MatchThree::MatchControl* match);
// The same with the match control of the director that holds this store, when there is one.
std::vector<std::string> settledBoardViolations(const MatchThree::MatchDataPool& level);

// For EXPECT_TRUE / ASSERT_TRUE after every turn of a playing test.
::testing::AssertionResult isSettledBoard(const MatchThree::MatchDataPool& level);

}  // namespace testsupport
