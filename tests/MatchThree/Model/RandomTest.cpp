/*
 * Pins down the exact numbers and the number of draws of two seeded generators, one for the board
 * and one for the AI. Both keep static state, so the fixture resets it around each test and most
 * checks seed it first. Results are compared with values worked out from the known draws, and
 * stepsBetween replays the generator to count how often an operation advanced it. An extra or
 * missing draw would shift each later result for the same seed, so draw counts are part of the
 * contract.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "MatchThree/Model/MatchRandom.h"

namespace MatchThree {
namespace {

using Config = std::vector<std::pair<int32_t, int32_t>>;

// Number of generator steps that lead from `before` to `after` (-1 when more than 64).
int stepsBetween(uint64_t before, uint64_t after) {
  // Replays the generator from the first state until it meets the second. Equal states give 0, and
  // the unsigned product wraps modulo 2^64, which is part of the sequence and not an error.
  uint64_t s = before;
  for (int k = 0; k <= 64; ++k) {
    if (s == after) return k;
    s = s * 1103515245ULL + 12345ULL;
  }
  return -1;
}

class RandomTest : public ::testing::Test {
 protected:
  // The states are static and outlive a test, so without both resets the results would depend on
  // test order.
  void SetUp() override { MatchRandom::resetStates(); }
  void TearDown() override { MatchRandom::resetStates(); }

  static std::vector<int32_t> firstFive(int32_t (*draw)()) {
    std::vector<int32_t> out;
    for (int i = 0; i < 5; ++i) out.push_back(draw());
    return out;
  }
};

TEST_F(RandomTest, KnownSequences) {
  EXPECT_EQ(firstFive(&MatchRandom::Random), (std::vector<int32_t>{20960, 2480, 8375, 3050, 4653}));
  EXPECT_EQ(firstFive(&MatchRandom::Random_Ai), (std::vector<int32_t>{18968, 14763, 13950, 21731, 446}));

  MatchRandom::setChessBoardSeed(1);
  EXPECT_EQ(firstFive(&MatchRandom::Random), (std::vector<int32_t>{16838, 5758, 10113, 17515, 31051}));

  // The same seed gives the AI generator the same five numbers as the board: the two differ in
  // state, not in formula.
  MatchRandom::setMoveAiSeed(1);
  EXPECT_EQ(firstFive(&MatchRandom::Random_Ai), (std::vector<int32_t>{16838, 5758, 10113, 17515, 31051}));
}

TEST_F(RandomTest, StatesAreIndependentAndPersist) {
  const uint64_t board = MatchRandom::random_next;
  MatchRandom::RandomInt_Ai(0, 100);
  MatchRandom::Random_Ai();
  EXPECT_EQ(MatchRandom::random_next, board);
  EXPECT_EQ(stepsBetween(MatchRandom::kAiStart, MatchRandom::random_next_ai), 2);

  MatchRandom::setFixedSeed(true);
  EXPECT_TRUE(MatchRandom::getFixedSeed());
  MatchRandom::resetStates();
  EXPECT_FALSE(MatchRandom::getFixedSeed());
  EXPECT_EQ(MatchRandom::random_next, MatchRandom::kBoardStart);
  EXPECT_EQ(MatchRandom::random_next_ai, MatchRandom::kAiStart);
}

TEST_F(RandomTest, RandomIntFirstValues) {
  EXPECT_EQ(MatchRandom::RandomInt(0, 9), 0);
  MatchRandom::resetStates();
  // Both bounds are included: the first draw is 20960, 20960 % 6 is 2, and 1 + 2 = 3.
  EXPECT_EQ(MatchRandom::RandomInt(1, 6), 3);
  MatchRandom::resetStates();
  EXPECT_EQ(MatchRandom::RandomInt_Ai(0, 9), 8);  // 18968 % 10
}

TEST_F(RandomTest, ExtremeRangesDoNotOverflow) {
  MatchRandom::setChessBoardSeed(1);
  // The full range holds 2^32 values, one more than 32 unsigned bits can count, so the width needs
  // a wider type. The draw 16838 is below that width and becomes the offset unchanged.
  EXPECT_EQ(MatchRandom::RandomInt(INT32_MIN, INT32_MAX), INT32_MIN + 16838);
  EXPECT_EQ(MatchRandom::RandomInt(-5, INT32_MAX), -5 + 5758);
  EXPECT_EQ(MatchRandom::RandomInt(INT32_MAX, INT32_MAX), INT32_MAX);
}

// Every operation's number of draws, including the cases that draw nothing.
TEST_F(RandomTest, DrawCounts) {
  struct Case {
    const char* what;
    int (*run)();  // returns the operation's result
    int result;
    int draws;
  };
  const Case cases[] = {
      {"RandomInt(5, 4)", [] { return MatchRandom::RandomInt(5, 4); }, 0, 0},
      {"RandomInt(7, 7)", [] { return MatchRandom::RandomInt(7, 7); }, 7, 1},
      {"shuffle of an empty list",
       [] {
         std::vector<int> v;
         MatchRandom::RandomShuffleList(v);
         return static_cast<int>(v.size());
       },
       0, 0},
      {"shuffle of one element",
       [] {
         std::vector<int> v{42};
         MatchRandom::RandomShuffleList(v);
         return v[0];
       },
       42, 1},
      {"shuffle of four elements",
       [] {
         std::vector<int> v{1, 2, 3, 4};
         MatchRandom::RandomShuffleList(v);
         return static_cast<int>(v.size());
       },
       4, 4},
      {"randomForeach over an empty list",
       [] { return int(MatchRandom::randomForeach(std::vector<int>{}, [](int) { return true; })); }, 0, 0},
      {"randomForeach over three",
       [] {
         return int(MatchRandom::randomForeach(std::vector<int>{1, 2, 3}, [](int) { return false; }));
       },
       0, 1},
      {"level of an empty config", [] { return MatchRandom::randomGetLevelWithConfig({}); }, 1, 0},
      {"level of a single pair",
       [] {
         return MatchRandom::randomGetLevelWithConfig({{3, 10}});
       },
       3, 0},
      {"level with zero weights",
       [] {
         // With no positive weight nothing is drawn and r is 0. The first running total, 0,
         // already reaches it, so the first level wins.
         return MatchRandom::randomGetLevelWithConfig({{1, 0}, {2, 0}});
       },
       1, 0},
      {"level with negative weights",
       [] {
         // Here r is 0 too, but the running totals are -5 and -2. Neither reaches it, and the
         // answer is -1.
         return MatchRandom::randomGetLevelWithConfig({{1, -5}, {2, 3}});
       },
       -1, 0},
      {"level with two weighted pairs",
       [] {
         return MatchRandom::randomGetLevelWithConfig({{1, 1}, {2, 1}});
       },
       1, 1},
  };
  for (const Case& c : cases) {
    // Seeding anew for each case makes 1 the known starting state for counting steps, whatever the
    // case before it drew.
    MatchRandom::setChessBoardSeed(1);
    const uint64_t ai = MatchRandom::random_next_ai;
    EXPECT_EQ(c.run(), c.result) << c.what;
    EXPECT_EQ(stepsBetween(1, MatchRandom::random_next), c.draws) << c.what;
    EXPECT_EQ(MatchRandom::random_next_ai, ai) << c.what;
  }

  MatchRandom::setMoveAiSeed(9);
  EXPECT_EQ(MatchRandom::RandomInt_Ai(5, 4), 0);
  EXPECT_EQ(MatchRandom::random_next_ai, 9u);
}

TEST_F(RandomTest, ShuffleExchangesEachIndexWithADrawnOne) {
  // Seed 1 draws 16838, 5758, 10113, 17515: modulo 4 that is 2, 2, 1, 3.
  MatchRandom::setChessBoardSeed(1);
  std::vector<int> v{0, 1, 2, 3};
  // Index 0 swaps with 2, giving 2 1 0 3; index 1 with 2, giving 2 0 1 3; index 2 with 1, giving 2
  // 1 0 3; index 3 with itself. Each partner comes from the whole list.
  MatchRandom::RandomShuffleList(v);
  EXPECT_EQ(v, (std::vector<int>{2, 1, 0, 3}));
}

TEST_F(RandomTest, RandomForeachVisitsCircularlyFromDrawnStart) {
  MatchRandom::setChessBoardSeed(1);  // 16838 % 5 = 3
  std::vector<int> seen;
  EXPECT_FALSE(MatchRandom::randomForeach(std::vector<int>{10, 11, 12, 13, 14}, [&](int e) {
    seen.push_back(e);
    return false;
  }));
  EXPECT_EQ(seen, (std::vector<int>{13, 14, 10, 11, 12}));

  MatchRandom::setChessBoardSeed(1);
  seen.clear();
  EXPECT_TRUE(MatchRandom::randomForeach(std::vector<int>{10, 11, 12, 13, 14}, [&](int e) {
    seen.push_back(e);
    return e == 10;
  }));
  EXPECT_EQ(seen, (std::vector<int>{13, 14, 10}));
}

TEST_F(RandomTest, RandomForeachRereadsTheLengthWhenTheListGrows) {
  MatchRandom::setChessBoardSeed(1);  // 16838 % 2 = 0
  std::vector<int> list{1, 2};
  std::vector<int> seen;
  EXPECT_FALSE(MatchRandom::randomForeach(list, [&](int e) {
    seen.push_back(e);
    // The size limit ends the growth and so the loop. The element arrives by value, because
    // push_back may move the storage and leave a reference dangling.
    if (list.size() < 4) list.push_back(e * 10);
    return false;
  }));
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 10, 20}));
}

TEST_F(RandomTest, LevelWithConfigPicksFirstPairReachingTheDraw) {
  struct Case {
    Config config;
    int32_t level;
  };
  // With seed 1 the draw is 1 + 16838 % sum.
  const Case cases[] = {
      {{{1, 3}, {2, 3}, {5, 4}}, 5},          // sum 10, r 9: totals 3, 6, 10
      {{{7, 9}, {8, 1}}, 7},                  // sum 10, r 9: 9 reaches it
      {{{1, 1}, {2, 1}, {3, 1}}, 3},          // sum 3, r 3
      {{{4, 10}, {6, -20}}, 4},               // sum below 1: r 0, first pair
      {{{1, INT32_MAX}, {2, INT32_MAX}}, 1},  // a sum past 32 bits neither wraps nor fails
  };
  for (const Case& c : cases) {
    MatchRandom::setChessBoardSeed(1);
    EXPECT_EQ(MatchRandom::randomGetLevelWithConfig(c.config), c.level);
  }
}

}  // namespace
}  // namespace MatchThree
