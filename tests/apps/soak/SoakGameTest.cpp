// Levels that once broke play, each played as the soak plays it under both rules files.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "MatchThree/Director/LevelDataError.h"
#include "MatchThree/Director/LevelDataLoader.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchUUIDCreator.h"
#include "apps/match3/GameRun.h"
#include "apps/soak/SoakGame.h"

namespace soak {
namespace {

using Records = std::map<std::pair<int, int>, std::string>;  // (column, row) -> the cell's records

// A level with spawners over the top row and random pieces in five colours.
std::string levelText(int columns, int rows, const Records& records, const std::string& mission = "1,15") {
  // Writes the board row by row, each cell as a flat list of numbers, and adds the mission numbers
  // as given: "1,15" becomes "mission":[1,15].
  std::string text = "{\"eVersion\":5,\"column\":" + std::to_string(columns) +
                     ",\"row\":" + std::to_string(rows) + ",\"colorEnable\":[1,1,1,1,1,0],\"element\":[";
  for (int row = 0; row < rows; ++row) {
    text += row ? ",[" : "[";
    for (int column = 0; column < columns; ++column) {
      std::string cell;
      if (auto it = records.find({column, row}); it != records.end()) cell = it->second;
      // The highest row index is the top row. Its spawner record follows the cell's own records,
      // with a comma only if there are some: an empty cell becomes [1,1], one with "76,1,1"
      // becomes [76,1,1,1,1].
      if (row == rows - 1) cell += (cell.empty() ? "" : ",") + std::string("1,1");
      text += (column ? ",[" : "[") + cell + "]";
    }
    text += "]";
  }
  return text + "],\"mission\":[" + mission + "],\"missionLimit\":[0,25,2000,5000,9000]}";
}

std::string withPortals(std::string text, const std::string& records) {
  // Goes in just before the closing brace, so the text must end with "}" and nothing after it.
  text.insert(text.size() - 1, ",\"transmit\":[" + records + "]");
  return text;
}

bool loaderRefuses(const std::string& text) {
  // The statics are reset before the trial load and on both ways out, so the trial leaves nothing
  // in them for the game that is played next.
  MatchThree::MatchDataPool::resetStatics();
  MatchThree::MatchUUIDCreator::getInstance().clearUUID();
  MatchThree::MatchDataPool store;
  MatchThree::LevelDataLoader loader(&store);
  try {
    // Only LevelDataError counts as a refusal; another exception passes through to the calling
    // test and fails it.
    loader.loadLevelFromDataString(text, false);
  } catch (const MatchThree::LevelDataError&) {
    MatchThree::MatchDataPool::resetStatics();
    return true;
  }
  MatchThree::MatchDataPool::resetStatics();
  return false;
}

std::string allCellsUnderIceBricksButTwo() {
  Records records;
  for (int column = 0; column < 5; ++column) {
    for (int row = 0; row < 5; ++row) records[{column, row}] = "36,1";
  }
  // Replaces the brick record at this cell. With the two cells erased next to it, 22 of the 25
  // cells keep their "36,1".
  records[{0, 0}] = "113,1";  // a machine without canes
  records.erase({1, 0});
  records.erase({2, 0});
  return levelText(5, 5, records, "25,10");
}

TEST(SoakGameTest, LevelsThatOnceBrokePlayEndCleanlyUnderBothRulesFiles) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<uint64_t> seeds;
  };
  // Records are keyed by column, then row, both from 0: {6, 1} on the 7 by 7 board is the last
  // column, second row from the bottom.
  const std::vector<Case> cases = {
      {"belt on the right edge under a bush",
       levelText(7, 7, {{{6, 1}, "109,1,0,43"}, {{5, 2}, "83,1"}}),
       {1, 2}},
      {"belt under a penguin house", levelText(9, 9, {{{1, 0}, "109,1,0,51"}, {{0, 1}, "76,1,1"}}), {1, 2}},
      {"belts under a gummy maker",
       levelText(8, 8, {{{5, 0}, "109,1,0,42"}, {{4, 1}, "109,1,0,42"}, {{4, 2}, "95,2,1"}}),
       {1, 2}},
      {"candy-cane machine on a board without room", allCellsUnderIceBricksButTwo(), {1, 2}},
      {"ice-cube bear on a wall board", levelText(8, 24, {{{0, 3}, "107,1"}, {{6, 20}, "102,2"}}), {2, 3, 7}},
      {"portal exit above its entrance", withPortals(levelText(7, 9, {}), "[2,2,2,8],[5,5,0,1]"), {1, 2, 3}},
  };
  // The rules are loaded before the loader is asked, so a level can be skipped under one file and
  // still be played under the other.
  for (const char* rules : {"default.yaml", "journey_drop.yaml"}) {
    match3app::loadRules(std::string(M3_SOURCE_DIR) + "/data/rules/" + rules);
    for (const Case& c : cases) {
      // Items that overlap may be refused by the loader instead; what it accepts must play.
      if (loaderRefuses(c.text)) continue;
      for (uint64_t seed : c.seeds) {
        match3app::GameSetup setup;
        setup.levelPath = c.name;
        // The setup keeps a pointer to the text, so the text has to live until playChecked
        // returns; here the case list holds it.
        setup.levelText = &c.text;
        setup.boardSeed = seed;
        setup.aiSeed = seed;
        setup.maxFrames = 30000;
        // An empty failure text means the game passed; otherwise the text itself is shown next to
        // the case, rules file and seed needed to repeat it.
        EXPECT_EQ(playChecked(setup).failure, "") << c.name << ", " << rules << ", seed " << seed;
      }
    }
  }
}

TEST(SoakGameTest, AWallWhoseBandLeavesTheBoardIsRefused) {
  // The same record "107,1" is refused at column 5, row 5 of an 8 by 8 board and accepted at
  // column 0, row 3 of an 8 by 24 one, so the check depends on place and board size, not on the
  // record.
  EXPECT_TRUE(loaderRefuses(levelText(8, 8, {{{5, 5}, "107,1"}})));
  EXPECT_FALSE(loaderRefuses(levelText(8, 24, {{{0, 3}, "107,1"}})));
}

TEST(SoakGameTest, AGameThatNeverEndsIsAHang) {
  match3app::loadRules(std::string(M3_SOURCE_DIR) + "/data/rules/default.yaml");
  const std::string text = levelText(6, 6, {}, "1,999");
  match3app::GameSetup setup;
  setup.levelPath = "six by six";
  setup.levelText = &text;
  // Far too short for this mission, so the game is cut off without a result, and the limit appears
  // in the failure text.
  setup.maxFrames = 50;
  EXPECT_EQ(playChecked(setup).failure, "no result within 50 frames (hang)");
}

}  // namespace
}  // namespace soak
