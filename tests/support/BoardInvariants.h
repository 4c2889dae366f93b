#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace MatchThree {
class MatchControl;
class MatchDataPool;
}  // namespace MatchThree

namespace testsupport {

// The invariants of a settled board: every cell state counter 0 (the invalid-match counter: the number of
// curtains over the cell), the global drop and swap locks 0, no item locked, no colour aimed at, every
// item standing in the cell that holds it, no cell reserved as a destination or awaiting an arriving
// item, and in the match control (null: none to check) no timed effect in flight and no colour's chains
// held. Returns one line per violation.
std::vector<std::string> settledBoardViolations(const MatchThree::MatchDataPool& level,
                                                const MatchThree::MatchControl* match);
// The same with the match control of the director that holds this store, when there is one.
std::vector<std::string> settledBoardViolations(const MatchThree::MatchDataPool& level);

// The invariants of a reported result, read from the store once the game is over: a victory has every
// mission at its target (a level without missions: the one-star score); a loss has a mission short of its
// target and its step or time limit used up, unless the director found the missions impossible (a dead
// board that no shuffle mends, say). Returns one line per violation.
std::vector<std::string> resultViolations(const MatchThree::MatchDataPool& level, bool victory,
                                          bool missionImpossible);

// For EXPECT_TRUE / ASSERT_TRUE after every turn of a playing test.
::testing::AssertionResult isSettledBoard(const MatchThree::MatchDataPool& level);

}  // namespace testsupport
