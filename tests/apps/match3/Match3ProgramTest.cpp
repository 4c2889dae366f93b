// The built match3 program, run as users run it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/apps/match3/ProgramRunner.h"

namespace drivertest {
namespace {

// Given to the program in this relative form and echoed in its output, so the same string also
// serves in the expected lines.
const std::string kPlain = "data/levels/plain.json";

// Lists the sample levels by relative path. The sort matters because a directory is walked in no
// particular order, while the tests compare these names with output lines by position.
std::vector<std::string> sampleLevels() {
  std::vector<std::string> levels;
  for (const auto& entry : std::filesystem::directory_iterator(M3_SOURCE_DIR "/data/levels")) {
    if (entry.path().extension() == ".json")
      levels.push_back("data/levels/" + entry.path().filename().string());
  }
  std::sort(levels.begin(), levels.end());
  return levels;
}

// The bundled rules with one value replaced.
std::string rulesWith(const std::string& from, const std::string& to) {
  std::string text = readFile(M3_SOURCE_DIR "/data/rules/default.yaml");
  const size_t at = text.find(from);
  // Replaces the first occurrence only. If the searched text is absent, the rules come back
  // unchanged.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(Match3ProgramTest, EachBadInputPrintsOneLineNamingFileKeyAndValueAndExits2) {
  const std::string dir = scratchDir("bad-input");
  writeFile(dir + "/zero.json", "{\"eVersion\":5,\"column\":0,\"row\":3}");
  writeFile(dir + "/notjson.json", "not json");
  // Turns a single number into a list, which is still valid YAML but the wrong kind of value for
  // this key.
  writeFile(dir + "/rules.yaml", rulesWith("Option_DropModel: 2", "Option_DropModel: [2]"));
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> fragments;
  };
  // Mixes three sources of error: the command line, the files it names and the contents of those
  // files. Each must surface in the same one-line form.
  const std::vector<Case> cases = {
      {{"play", "no/such/level.json"}, {"no/such/level.json", "key \"LEVEL\""}},
      {{"play", "data/levels"}, {"data/levels", "not a regular file"}},
      {{"play", dir + "/zero.json"}, {"zero.json", "key \"column\" value \"0\""}},
      {{"play", dir + "/notjson.json"}, {"notjson.json", "parse err"}},
      {{"play", kPlain, "--rules", "no/such.yaml"}, {"no/such.yaml", "key \"--rules\""}},
      {{"play", kPlain, "--rules", dir + "/rules.yaml"},
       {"rules.yaml", "rules configuration key \"Option_DropModel\""}},
      {{"play", kPlain, "--seed", "abc"}, {"command line", "key \"--seed\" value \"abc\""}},
      {{"play", kPlain, "--dt", "-1"}, {"key \"--dt\" value \"-1\""}},
      {{"play", kPlain, "--max-frames", "ten"}, {"key \"--max-frames\" value \"ten\""}},
      {{"play", kPlain, "--moves", "1,2;3,4"}, {"key \"--moves\" value \"1,2;3,4\""}},
      {{"play", kPlain, "--colour", "red"}, {"key \"--colour\""}},
      {{"play", kPlain, "--log", dir + "/no/such/folder/log"}, {"key \"--log\"", "cannot be written"}},
      {{"batch", kPlain, "--games", "0"}, {"key \"--games\" value \"0\""}},
      {{"batch", kPlain, dir + "/zero.json", "--games", "1"}, {"zero.json", "key \"column\" value \"0\""}},
      {{"check"}, {"key \"LEVEL\""}},
      {{"stroll", kPlain}, {"key \"command\" value \"stroll\""}},
  };
  for (const Case& c : cases) {
    const ProgramRun run = runMatch3(c.args);
    // Labels a failure with the first two arguments; the size checks are needed because the
    // "check" case has only one.
    const std::string what = c.args.empty() ? "" : c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : "");
    EXPECT_EQ(run.exitCode, 2) << what << "\n" << run.err;
    const std::vector<std::string> errLines = lines(run.err);
    // Stops the test if there is not exactly one line, since errLines[0] is read next.
    ASSERT_EQ(errLines.size(), 1u) << what << "\n" << run.err;
    EXPECT_EQ(errLines[0].rfind("match3: ", 0), 0u) << errLines[0];
    for (const std::string& fragment : c.fragments) {
      EXPECT_NE(errLines[0].find(fragment), std::string::npos) << fragment << " in " << errLines[0];
    }
  }
}

TEST(Match3ProgramTest, CheckPrintsOkOrTheLoadersErrorPerLevel) {
  const std::vector<std::string> levels = sampleLevels();
  // With no levels the command would be "check" alone, which is an error of its own.
  ASSERT_FALSE(levels.empty());
  ProgramRun run = runMatch3([&] {
    std::vector<std::string> args = {"check"};
    args.insert(args.end(), levels.begin(), levels.end());
    return args;
  }());
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  std::vector<std::string> expected;
  // One line per level, in the order of the arguments.
  for (const std::string& level : levels) expected.push_back(level + ": ok");
  EXPECT_EQ(lines(run.out), expected);

  const std::string dir = scratchDir("check");
  writeFile(dir + "/zero.json", "{\"eVersion\":5,\"column\":0,\"row\":3}");
  // A bad level does not hide the good one before it: both get a line on standard output, and the
  // exit code still becomes 2.
  run = runMatch3({"check", kPlain, dir + "/zero.json"});
  EXPECT_EQ(run.exitCode, 2);
  const std::vector<std::string> out = lines(run.out);
  ASSERT_EQ(out.size(), 2u) << run.out;
  EXPECT_EQ(out[0], kPlain + ": ok");
  EXPECT_NE(out[1].find("zero.json: level text key \"column\" value \"0\""), std::string::npos) << out[1];
}

TEST(Match3ProgramTest, AGameThatReachesMaxFramesExits3) {
  const ProgramRun run = runMatch3({"play", kPlain, "--max-frames", "3", "--quiet"});
  EXPECT_EQ(run.exitCode, 3) << run.err;
  // With --quiet only the result line remains. It reports the game as unfinished after exactly the
  // 3 frames allowed, while the reason goes to the error output.
  EXPECT_EQ(lines(run.out),
            std::vector<std::string>{"result: unfinished stars=0 score=0 steps=0/25 frames=3"});
  EXPECT_NE(run.err.find("--max-frames 3"), std::string::npos) << run.err;
}

TEST(Match3ProgramTest, ARefusedScriptedSwapIsReportedAndPlayGoesOn) {
  // (0, 0) is a hole of the plain sample.
  const ProgramRun run = runMatch3({"play", kPlain, "--moves", "0,0:1,0;40,40:40,41"});
  // A refused swap is not an error: each gets its own line, the game plays on to its result and
  // the exit code stays 0.
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> out = lines(run.out);
  EXPECT_NE(std::find(out.begin(), out.end(), "swap 0,0:1,0 refused"), out.end()) << run.out;
  EXPECT_NE(std::find(out.begin(), out.end(), "swap 40,40:40,41 refused"), out.end()) << run.out;
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back().rfind("result: ", 0), 0u) << out.back();
  // The last board shows the bottom row of the sample: holes at both ends.
  EXPECT_NE(run.out.find("\n#"), std::string::npos) << run.out;
}

TEST(Match3ProgramTest, EqualSeedsWriteEqualLogsAndBoards) {
  const std::string dir = scratchDir("same-seeds");
  std::vector<std::string> outputs;
  for (int runIndex = 0; runIndex < 2; ++runIndex) {
    const std::string log = dir + "/log" + std::to_string(runIndex);
    const std::string boards = dir + "/boards" + std::to_string(runIndex);
    // The log and board paths differ between the two runs while the printed output must match, so
    // the paths must not show up in it.
    const ProgramRun run = runMatch3({"play", kPlain, "--seed", "11", "--ai-seed", "12", "--moves",
                                      "2,1:2,2;3,1:4,1", "--log", log, "--board-json", boards});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    outputs.push_back(run.out);
    outputs.push_back(readFile(log));
    outputs.push_back(readFile(boards));
  }
  // Each run adds three texts, so entry i of the first run is compared with entry i + 3 of the
  // second: output, log, boards.
  EXPECT_EQ(outputs[0], outputs[3]);
  EXPECT_EQ(outputs[1], outputs[4]);
  EXPECT_EQ(outputs[2], outputs[5]);
  const std::vector<std::string> log = lines(outputs[1]);
  ASSERT_FALSE(log.empty());
  // Pins the first log line completely, so a renamed or reordered field fails here.
  EXPECT_EQ(log[0], "{\"f\":0,\"t\":\"Msg_GameStateChange\",\"lastState\":0,\"nowState\":2}");
  const std::vector<std::string> boards = lines(outputs[2]);
  ASSERT_FALSE(boards.empty());
  // Compares only the start of the line. The first cell is null because (0, 0) is a hole.
  EXPECT_EQ(
      boards[0].rfind(
          "{\"turn\":0,\"frame\":0,\"score\":0,\"steps\":0,\"board\":[[null,{\"p\":[2,0,1],\"e\":[]}", 0),
      0u)
      << boards[0];
}

// Bottom row first: swapping (2,1) down to (2,0) lines up four A on the bottom row.
const char* const kRowOfFourLevel =
    "{\"eVersion\":5,\"column\":5,\"row\":4,\"colorEnable\":[1,1,1,1,1,0],"
    "\"color\":[[1,0,1,0,2,0,1,0,3,0],[4,0,5,0,1,0,3,0,4,0],[2,0,3,0,4,0,5,0,2,0],[3,0,4,0,5,0,2,0,3,0]],"
    "\"element\":[[[],[],[],[],[]],[[],[],[],[],[]],[[],[],[],[],[]],[[1,1],[1,1],[1,1],[1,1],[1,1]]],"
    "\"mission\":[1,50],\"missionLimit\":[0,10,100,200,300]}";

TEST(Match3ProgramTest, AScriptedRowOfFourLeavesTheSpecialTheRulesNameInTheBoardLine) {
  const std::string dir = scratchDir("row-of-four");
  writeFile(dir + "/four.json", kRowOfFourLevel);
  // The first number of each pair is the colour. The bottom row is 1 1 2 1 3 and the row above it
  // 4 5 1 3 4, so swapping the two cells of column 2 makes the bottom row 1 1 1 1 3.
  const ProgramRun run = runMatch3({"play", dir + "/four.json", "--moves", "2,1:2,0"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> out = lines(run.out);
  ASSERT_GE(out.size(), 2u) << run.out;
  // The last board's bottom row stands just above the result line. A row of four makes a vertical line
  // at the moved piece's cell; under the bundled rules a special has no colour.
  std::istringstream bottom(out[out.size() - 2]);
  // The stream splits the row at white space, giving one entry per column. The braces matter: with
  // parentheses this line would declare a function.
  std::vector<std::string> cells{std::istream_iterator<std::string>(bottom),
                                 std::istream_iterator<std::string>()};
  ASSERT_EQ(cells.size(), 5u) << run.out;
  // Column 2 is where the swapped piece landed. The dash stands where a colour would be, and the v
  // marks the vertical line.
  EXPECT_EQ(cells[2], "-v") << run.out;
}

TEST(Match3ProgramTest, AScriptedSpecialSwappedWithAPlainPieceFiresItsColumn) {
  // The row of four leaves a column special at (2,0); swapped up onto (2,1) it fires there. With no swap
  // while the board matches, the second swap meets the settled special.
  const std::string dir = scratchDir("special-fires");
  writeFile(dir + "/four.json", kRowOfFourLevel);
  // The second swap must wait for the first match to settle, which this changed option brings
  // about.
  writeFile(dir + "/rules.yaml", rulesWith("Option_SwapInMatching: 2", "Option_SwapInMatching: 1"));
  const ProgramRun run = runMatch3({"play", dir + "/four.json", "--rules", dir + "/rules.yaml", "--moves",
                                    "2,1:2,0;2,0:2,1", "--log", dir + "/log", "--quiet"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The part of the line from one key up to the next.
  auto between = [](const std::string& line, const std::string& from, const std::string& to) {
    const size_t at = line.find(from);
    return line.substr(at, line.find(to, at) - at);
  };
  std::vector<std::string> starts;
  std::vector<std::string> reached;
  for (const std::string& line : lines(readFile(dir + "/log"))) {
    if (line.find("\"t\":\"Msg_VerticalMatch\"") != std::string::npos) {
      starts.push_back(between(line, "\"centerColumn\"", ",\"top_id\""));
    } else if (line.find("\"t\":\"Msg_MatchPosHighLight\"") != std::string::npos) {
      reached.push_back(between(line, "\"column\"", ",\"matchType\""));
    }
  }
  // Exactly one vertical match, centred on (2, 1), shows that the special fired where the swap put
  // it and not at (2, 0), where it was made.
  EXPECT_EQ(starts, std::vector<std::string>{"\"centerColumn\":2,\"centerRow\":1"});
  // The board has four rows, so firing from row 1 reaches the cells below and above it: 0, 2 and
  // 3. The centre itself is not in this list.
  EXPECT_EQ(reached, (std::vector<std::string>{"\"column\":2,\"row\":0", "\"column\":2,\"row\":2",
                                               "\"column\":2,\"row\":3"}));
}

TEST(Match3ProgramTest, EverySampleLevelAutoplaysToAResult) {
  for (const std::string& level : sampleLevels()) {
    const ProgramRun run = runMatch3({"play", level, "--quiet", "--seed", "13"});
    EXPECT_EQ(run.exitCode, 0) << level << "\n" << run.err;
    const std::vector<std::string> out = lines(run.out);
    ASSERT_EQ(out.size(), 1u) << level << "\n" << run.out;
    // Accepts a win or a loss, but not "unfinished".
    EXPECT_TRUE(out[0].rfind("result: victory ", 0) == 0 || out[0].rfind("result: defeat ", 0) == 0)
        << level << ": " << out[0];
  }
}

TEST(Match3ProgramTest, DifferentSeedsGiveDifferentGames) {
  const std::string dir = scratchDir("other-seeds");
  std::vector<std::string> logs;
  for (const char* seed : {"3", "4"}) {
    const std::string log = dir + "/log" + seed;
    const ProgramRun run = runMatch3({"play", kPlain, "--seed", seed, "--log", log, "--max-frames", "2000"});
    // Reaching the frame limit is fine here, because the logs can be compared all the same; only
    // the error code 2 is ruled out.
    EXPECT_NE(run.exitCode, 2) << run.err;
    logs.push_back(readFile(log));
  }
  // An empty first log would differ from a filled second one and pass the comparison for the wrong
  // reason.
  ASSERT_FALSE(logs[0].empty());
  EXPECT_NE(logs[0], logs[1]);
}

TEST(Match3ProgramTest, BatchPrintsOneLinePerLevelFromItsWorkers) {
  // Six games are shared by two workers, yet the lines must follow the order of the levels given
  // and not the order in which games end.
  const ProgramRun run = runMatch3({"batch", kPlain, "data/levels/timed.json", "--games", "3", "--seed", "5",
                                    "--jobs", "2", "--max-frames", "20"});
  // No game ends within 20 frames.
  EXPECT_EQ(run.exitCode, 3) << run.err;
  const std::vector<std::string> out = lines(run.out);
  ASSERT_EQ(out.size(), 2u) << run.out;
  // All three games count as unfinished, so victories, win rate and mean stars are zero.
  EXPECT_EQ(out[0].rfind(kPlain + ": games=3 victories=0 win_rate=0.000 mean_stars=0.00 ", 0), 0u) << out[0];
  EXPECT_NE(out[0].find(" unfinished=3"), std::string::npos) << out[0];
  EXPECT_EQ(out[1].rfind("data/levels/timed.json: games=3 ", 0), 0u) << out[1];
}

// Under the journey drop model every game of every sample level reaches its result.
TEST(Match3ProgramTest, BatchUnderTheJourneyDropModelFinishesEveryGame) {
  const std::vector<std::string> levels = sampleLevels();
  std::vector<std::string> args = {"batch"};
  args.insert(args.end(), levels.begin(), levels.end());
  // The options come after the level paths, so the parser has to accept them in that order.
  for (const char* arg :
       {"--rules", "data/rules/journey_drop.yaml", "--games", "2", "--seed", "16", "--jobs", "2"})
    args.push_back(arg);
  const ProgramRun run = runMatch3(args);
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  const std::vector<std::string> out = lines(run.out);
  // The sizes must agree before the loop pairs each output line with its level by index.
  ASSERT_EQ(out.size(), levels.size()) << run.out;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(out[i].rfind(levels[i] + ": games=2 ", 0), 0u) << out[i];
    EXPECT_NE(out[i].find(" unfinished=0"), std::string::npos) << out[i];
  }
}

}  // namespace
}  // namespace drivertest
