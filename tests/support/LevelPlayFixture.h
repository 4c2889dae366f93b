#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchSwap.h"
#include "support/BoardFromText.h"
#include "support/BoardInvariants.h"
#include "support/FrameStepper.h"
#include "support/MessageRecorder.h"

namespace testsupport {

// A level played through the director from its text, as the presentation drives it: load, start, tick
// every frame, and make a possible move whenever the board waits for one. The store statics and the rules
// are reset around every test; data/rules/default.yaml is read unless the test calls useRules.
class LevelPlayFixture : public ::testing::Test {
 protected:
  explicit LevelPlayFixture(float dt = 1.0f / 60.0f) : stepper(dt) {}

  void SetUp() override {
    useRules("default.yaml");
    director = MatchThree::GameDirector::getInstance();
  }
  void TearDown() override {
    if (MatchThree::GameDirector::hasInstance()) director->exitGame();
    MatchThree::MatchConfig::resetToDefaults();
  }

  // Reads a rules file of data/rules (the game in progress, if any, is ended first).
  void useRules(const std::string& file) {
    if (MatchThree::GameDirector::hasInstance()) MatchThree::GameDirector::getInstance()->exitGame();
    MatchThree::MatchConfig::Cof_SetConfigData(
        std::filesystem::path(std::string(M3_SOURCE_DIR) + "/data/rules/" + file));
    director = MatchThree::GameDirector::getInstance();
  }
  // The text of a file, such as a sample level.
  static std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  // Fixes the board generator's seed and the move search's seed for the loads that follow.
  void seed(uint64_t board, uint64_t moveAi = 7) {
    director->setChessBoardSeed(board, true);
    director->setMoveAiSeed(moveAi);
  }
  // Loads the level text (pool is set); the game is not started yet.
  void load(const std::string& levelText) {
    director->loadLevelData(levelText, MatchThree::MatchVec2(0.0f, 0.0f));
    pool = director->getDataPool();
  }
  // Seeds, loads and starts the level.
  void play(const std::string& levelText, uint64_t board = 20261227, uint64_t moveAi = 7) {
    seed(board, moveAi);
    load(levelText);
    director->gameStart();
  }

  // The level has ended: its result was posted.
  bool over() const { return recorder.count(MatchThree::Msg_GameOver) > 0; }
  void tick(float dt) { director->matchGameLoop(dt); }
  // Ticks until the board waits for a swap or the level has ended; false when that does not happen.
  bool settle(int maxFrames = 20000) {
    return stepper.runUntil(
        [this] { return director->MatchState() == MatchThree::GameState_WaitSwap || over(); },
        [this](float dt) { tick(dt); }, maxFrames);
  }
  // Ticks through the swap in flight into the turn, then until the board waits for the next swap or the
  // level has ended; false when that does not happen in time.
  bool playTurn() {
    const bool started = stepper.runUntil(
        [this] { return director->MatchState() != MatchThree::GameState_WaitSwap || over(); },
        [this](float dt) { tick(dt); }, 600);
    return started && settle();
  }
  // Makes one move the move search offers: a swap, or a tap on a special that fires on a tap. Null when
  // there is none or the director refused it.
  const MatchThree::MatchSwap* makeMove() {
    MatchThree::MatchControl* match = director->getMatchControl();
    match->detectPossibleSwaps();
    const MatchThree::MatchSwap* swap = match->randomSwapOnceAI();
    if (swap == nullptr) return nullptr;
    const bool moved =
        swap->clickMatch
            ? director->tryClickEffectPiecesMatch(swap->posA.column, swap->posA.row)
            : director->trySwapPieces(swap->posA.column, swap->posA.row, swap->posB.column, swap->posB.row);
    return moved ? swap : nullptr;
  }
  // Makes one move and plays its turn out; false when no move was made or the turn never settled.
  bool playMove() { return makeMove() != nullptr && playTurn(); }
  // Lets the turn in progress end, then makes up to `moves` moves (fewer when the level ends); every turn
  // must end on a settled board.
  void playMoves(int32_t moves) {
    if (director->MatchState() != MatchThree::GameState_WaitSwap && !over()) {
      ASSERT_TRUE(playTurn()) << "the turn in progress never settled:\n" << boardToText(*pool);
    }
    for (int32_t move = 0; move < moves && !over(); ++move) {
      ASSERT_TRUE(isSettledBoard(*pool)) << "before move " << move;
      ASSERT_NE(makeMove(), nullptr) << "no move before move " << move;
      ASSERT_TRUE(playTurn()) << "move " << move << " never settled:\n" << boardToText(*pool);
    }
    if (!over()) {
      ASSERT_TRUE(isSettledBoard(*pool)) << "after the last move";
    }
  }

  ScopedStoreStatics statics;
  FrameStepper stepper;
  MessageRecorder recorder;
  MatchThree::GameDirector* director = nullptr;
  MatchThree::MatchDataPool* pool = nullptr;
};

}  // namespace testsupport
