/*
 * Checks how the match3 driver turns its arguments into DriverOptions and how it rejects bad ones.
 * parseOptions is called directly with the list that starts at the command, so no program is run.
 * parseMoves, which reads scripted swaps, is also tested alone. Rejections arrive as DriverError,
 * whose text must point to the option at fault.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/match3/DriverError.h"
#include "apps/match3/DriverOptions.h"

namespace match3app {
namespace {

TEST(DriverOptionsTest, ReadsEveryOptionOfPlayInBothSpellings) {
  // Mixes "--seed=7" with "--ai-seed", "9" to cover both ways of giving a value.
  const DriverOptions options = parseOptions(
      {"play", "level.json", "--rules", "r.yaml", "--seed=7", "--ai-seed", "9", "--dt", "0.05",
       "--max-frames=500", "--moves", "1,2:1,3;4,4:5,4", "--log", "l", "--board-json", "b", "--quiet"});
  EXPECT_EQ(options.command, Command::Play);
  EXPECT_EQ(options.levels, std::vector<std::string>{"level.json"});
  EXPECT_EQ(options.rules, "r.yaml");
  EXPECT_EQ(options.seed, 7u);
  EXPECT_EQ(options.aiSeed, 9u);
  EXPECT_FLOAT_EQ(options.dt, 0.05f);
  EXPECT_EQ(options.maxFrames, 500);
  ASSERT_TRUE(options.moves.has_value());
  ASSERT_EQ(options.moves->size(), 2u);
  // A cell is written column first, so "4,4:5,4" moves from column 4 to column 5 within row 4.
  EXPECT_EQ((*options.moves)[1].fromColumn, 4);
  EXPECT_EQ((*options.moves)[1].toColumn, 5);
  EXPECT_EQ(options.logPath, "l");
  EXPECT_EQ(options.boardJsonPath, "b");
  EXPECT_TRUE(options.quiet);

  const DriverOptions batch = parseOptions({"batch", "a.json", "b.json", "--games", "20", "--jobs", "3"});
  EXPECT_EQ(batch.levels.size(), 2u);
  EXPECT_EQ(batch.games, 20);
  EXPECT_EQ(batch.jobs, 3);
}

TEST(DriverOptionsTest, ScriptedSwapsParseOnlyInTheirOneForm) {
  EXPECT_TRUE(parseMoves("").empty());
  // Negative and large coordinates are accepted here: the parser checks only the form, not whether
  // a cell lies on a board.
  const std::vector<ScriptedSwap> moves = parseMoves("-1,0:0,12");
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].fromColumn, -1);
  EXPECT_EQ(moves[0].toRow, 12);
  // Covers missing parts, a stray semicolon at either end, letters, a third cell, a space and a
  // number too large for 32 bits.
  for (const char* bad :
       {"1,2", "1,2:3", "1,2:3,4;", ";1,2:3,4", "a,b:c,d", "1,2:3,4:5,6", "1, 2:3,4", "99999999999,0:0,0"}) {
    EXPECT_THROW(parseMoves(bad), DriverError) << bad;
  }
}

TEST(DriverOptionsTest, AnErrorNamesTheOptionAndItsValue) {
  struct Case {
    std::vector<std::string> args;
    std::string fragment;
  };
  // The value is quoted only where there is one to show. An option that another command knows is
  // refused too, such as --games with play or --seed with check. A flag takes no value, and
  // "--log=" counts as having none.
  const std::vector<Case> cases = {
      {{}, "key \"command\""},
      {{"replay", "a.json"}, "key \"command\" value \"replay\""},
      {{"play"}, "key \"LEVEL\""},
      {{"play", "a.json", "b.json"}, "key \"LEVEL\" value \"b.json\""},
      {{"play", "a.json", "--seed", "x1"}, "key \"--seed\" value \"x1\""},
      {{"play", "a.json", "--seed", "-3"}, "key \"--seed\" value \"-3\""},
      {{"play", "a.json", "--seed"}, "key \"--seed\""},
      {{"play", "a.json", "--dt", "0"}, "key \"--dt\" value \"0\""},
      {{"play", "a.json", "--dt", "inf"}, "key \"--dt\" value \"inf\""},
      {{"play", "a.json", "--max-frames", "0"}, "key \"--max-frames\" value \"0\""},
      {{"play", "a.json", "--quiet=1"}, "key \"--quiet\" value \"1\""},
      {{"play", "a.json", "--games", "2"}, "key \"--games\" value \"2\""},
      {{"check", "a.json", "--seed", "2"}, "key \"--seed\" value \"2\""},
      {{"batch", "a.json", "--jobs", "0"}, "key \"--jobs\" value \"0\""},
      {{"batch", "a.json", "--games", "many"}, "key \"--games\" value \"many\""},
      {{"play", "a.json", "--log="}, "key \"--log\""},
  };
  for (const Case& c : cases) {
    // Catches the exception by hand because the message is examined. If parsing succeeds,
    // ADD_FAILURE reports the case and the loop goes on.
    try {
      parseOptions(c.args);
      ADD_FAILURE() << "accepted " << c.fragment;
    } catch (const DriverError& error) {
      const std::string text = error.what();
      EXPECT_EQ(text.rfind("command line: ", 0), 0u) << text;
      EXPECT_NE(text.find(c.fragment), std::string::npos) << text;
    }
  }
}

}  // namespace
}  // namespace match3app
