#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Model/Items/ItemPiecesCreate.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "support/LevelPlayFixture.h"

namespace MatchThree {
namespace {

// A level played from its text to its result, as the presentation drives it: load, start, tick every
// frame, and make a possible move whenever the board waits for one. The settled-board checker runs after
// every turn.
class LevelPlayTest : public testsupport::LevelPlayFixture {};

// Six by six, three colours drawn at the start, a spawner over every column, three steps and a mission
// out of reach.
constexpr const char* kPlainPiecesLevel = R"({
  "eVersion": 5, "column": 6, "row": 6,
  "colorEnable": [1,1,1,0,0,0],
  "color": [
    [0,0,0,0,0,0,0,0,0,0,0,0], [0,0,0,0,0,0,0,0,0,0,0,0], [0,0,0,0,0,0,0,0,0,0,0,0],
    [0,0,0,0,0,0,0,0,0,0,0,0], [0,0,0,0,0,0,0,0,0,0,0,0], [0,0,0,0,0,0,0,0,0,0,0,0]],
  "element": [
    [[],[],[],[],[],[]], [[],[],[],[],[],[]], [[],[],[],[],[],[]],
    [[],[],[],[],[],[]], [[],[],[],[],[],[]], [[1,1],[1,1],[1,1],[1,1],[1,1],[1,1]]],
  "mission": [1,999],
  "missionLimit": [0,3,100,200,300]
})";

TEST_F(LevelPlayTest, APlainLevelPlaysWholeTurnsToItsResult) {
  play(kPlainPiecesLevel);

  int32_t moves = 0;
  while (recorder.count(Msg_GameOver) == 0) {
    ASSERT_TRUE(playTurn()) << "turn " << moves << " never settled:\n" << testsupport::boardToText(*pool);
    if (recorder.count(Msg_GameOver) > 0) break;
    ASSERT_TRUE(testsupport::isSettledBoard(*pool)) << "after turn " << moves;
    for (int32_t column = 0; column < pool->gridColumns(); ++column) {
      for (int32_t row = 0; row < pool->gridRows(); ++row) {
        ASSERT_NE(pool->getMidOrderItem(column, row, true), nullptr)
            << "cell (" << column << "," << row << ") left empty after turn " << moves;
      }
    }
    ASSERT_LT(moves, 3) << "the level went on past its steps";

    ASSERT_NE(makeMove(), nullptr) << "no move on the board after turn " << moves;
    ++moves;
  }

  EXPECT_EQ(moves, 3);
  // One new turn at the start and one after each move but the last.
  EXPECT_EQ(recorder.count(Msg_IntoNextTurn), 3);
  EXPECT_EQ(recorder.fieldsOf(Msg_GameOver).size(), 1u);
  EXPECT_EQ(recorder.fieldsOf(Msg_GameOver).front().rfind("loss stars=0", 0), 0u)
      << recorder.fieldsOf(Msg_GameOver).front();
  EXPECT_NE(recorder.fieldsOf(Msg_GameOver).front().find("steps=3"), std::string::npos);
  EXPECT_TRUE(testsupport::isSettledBoard(*pool));
  // More chains were resolved than moves made: refills set off cascades.
  EXPECT_GT(recorder.count(Msg_NormalMatchChain), moves);
  // Matched pieces were replaced: the spawners made pieces and falls were reported.
  EXPECT_GT(recorder.count(Msg_ItemDrop), 0);
  int32_t created = 0;
  for (ItemBase* item : *pool->getElementList(Ele_ItemExit)) {
    created += dynamic_cast<ItemPiecesCreate*>(item)->getTotalDropCount();
  }
  EXPECT_GE(created, 9);
}

// Every sample level under the journey drop model: whole turns, each ending on a settled board, until the
// level's result.
TEST_F(LevelPlayTest, EverySampleLevelPlaysWholeTurnsToItsResultUnderTheJourneyDropModel) {
  std::vector<std::filesystem::path> levels;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(M3_SOURCE_DIR) + "/data/levels")) {
    if (entry.path().extension() == ".json") levels.push_back(entry.path());
  }
  std::sort(levels.begin(), levels.end());
  ASSERT_FALSE(levels.empty());
  for (const std::filesystem::path& path : levels) {
    const std::string name = path.filename().string();
    useRules("journey_drop.yaml");
    ASSERT_EQ(MatchConfig::Cof_DropModel, 3);
    recorder.clear();
    play(readFile(path));

    int32_t moves = 0;
    while (recorder.count(Msg_GameOver) == 0) {
      ASSERT_TRUE(playTurn()) << name << " turn " << moves << " never settled:\n"
                              << testsupport::boardToText(*pool);
      if (recorder.count(Msg_GameOver) > 0) break;
      ASSERT_TRUE(testsupport::isSettledBoard(*pool)) << name << " after turn " << moves;
      ASSERT_LT(moves, 100) << name << " went on past any step limit";
      ASSERT_NE(makeMove(), nullptr) << name << ": no move on the board after turn " << moves;
      ++moves;
    }
    EXPECT_EQ(recorder.fieldsOf(Msg_GameOver).size(), 1u) << name;
    EXPECT_GT(recorder.count(Msg_ItemDrop), 0) << name;
  }
}

}  // namespace
}  // namespace MatchThree
