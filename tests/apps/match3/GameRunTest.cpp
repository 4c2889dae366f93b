// One game played by the driver's game runner, as the soak and the play command use it.

#include <gtest/gtest.h>

#include <string>

#include "MatchThree/Director/GameDirector.h"
#include "apps/match3/GameRun.h"

namespace match3app {
namespace {

struct FinalLook {
  int32_t calls = 0;
  int32_t steps = -1;
  MatchThree::GameState state = MatchThree::GameState_None;
};

GameOutcome play(const std::string& level, int64_t maxFrames, int32_t& settledTurns, FinalLook& look) {
  loadRules(M3_SOURCE_DIR "/data/rules/default.yaml");
  const std::string text = readTextFile(M3_SOURCE_DIR "/data/levels/" + level, "LEVEL");
  GameSetup setup;
  setup.levelPath = level;
  setup.levelText = &text;
  setup.maxFrames = maxFrames;
  setup.onSettledTurn = [&](const MatchThree::GameDirector&) {
    ++settledTurns;
    return true;
  };
  setup.onGameOver = [&](const MatchThree::GameDirector& director, const GameOutcome&) {
    ++look.calls;
    look.steps = director.getMoveStep();
    look.state = director.MatchState();
  };
  return runGame(setup);
}

TEST(GameRunTest, AFinishedGameShowsItsFinalBoardOnceAfterItsLastTurn) {
  for (const char* level : {"plain.json", "timed.json"}) {
    SCOPED_TRACE(level);
    int32_t turns = 0;
    FinalLook look;
    const GameOutcome outcome = play(level, 100000, turns, look);
    ASSERT_TRUE(outcome.over);
    EXPECT_EQ(look.calls, 1);
    // The board of the result: every step played, and the game no longer takes moves.
    EXPECT_EQ(look.steps, outcome.usedSteps);
    EXPECT_NE(look.state, MatchThree::GameState_WaitSwap);
    EXPECT_GT(turns, 0);
  }
}

TEST(GameRunTest, AGameStoppedBeforeItsResultHasNoFinalBoard) {
  int32_t turns = 0;
  FinalLook look;
  const GameOutcome outcome = play("plain.json", 5, turns, look);
  EXPECT_FALSE(outcome.over);
  EXPECT_TRUE(outcome.maxFramesReached);
  EXPECT_EQ(look.calls, 0);
}

}  // namespace
}  // namespace match3app
