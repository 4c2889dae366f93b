/*
 * Plays a level through the director the way a game would run, with moves chosen by the move
 * search, and demands a settled board between turns. A test first calls load, which seeds the
 * draws, starts the game and fills in the pool pointer, and then playMoves, which searches, makes
 * a move and waits for the turn to finish. The message recorder tells it when the level has ended.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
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

namespace MatchThree {

// A level holding an element, played through the director from its text to its result with the move
// search's moves; the settled-board checker runs after every turn.
class SpreadLevelPlay : public ::testing::Test {
 protected:
  // The rules come from the source tree and are held in static configuration, so TearDown puts the
  // defaults back for the tests that follow.
  void SetUp() override {
    MatchConfig::Cof_SetConfigData(
        std::filesystem::path(std::string(M3_SOURCE_DIR) + "/data/rules/default.yaml"));
    director = GameDirector::getInstance();
  }
  void TearDown() override {
    if (GameDirector::hasInstance()) director->exitGame();
    MatchConfig::resetToDefaults();
  }

  // Both seeds are set before loading, so that draws made while the board is built can repeat. The
  // pool pointer is null until this has run.
  void load(const std::string& levelText, uint64_t seed) {
    director->setChessBoardSeed(seed, true);
    director->setMoveAiSeed(7);
    director->loadLevelData(levelText, MatchVec2(0.0f, 0.0f));
    pool = director->getDataPool();
    director->gameStart();
  }
  bool over() const { return recorder.count(Msg_GameOver) > 0; }
  // Waits up to 600 frames for the state to leave the swap wait and up to 20000 for it to return;
  // game over ends either wait. If a turn is already running, the first wait is met at once. False
  // means that a limit ran out.
  bool playTurn() {
    auto tick = [this](float dt) { director->matchGameLoop(dt); };
    const bool started = stepper.runUntil(
        [this] { return director->MatchState() != GameState_WaitSwap || over(); }, tick, 600);
    return started &&
           stepper.runUntil([this] { return director->MatchState() == GameState_WaitSwap || over(); }, tick,
                            20000);
  }
  // Lets the turn in progress end, then makes up to `moves` moves (fewer when the level ends); every turn
  // must end on a settled board.
  void playMoves(int32_t moves) {
    if (director->MatchState() != GameState_WaitSwap && !over()) {
      ASSERT_TRUE(playTurn()) << "the turn in progress never settled:\n" << testsupport::boardToText(*pool);
    }
    for (int32_t move = 0; move < moves && !over(); ++move) {
      ASSERT_TRUE(testsupport::isSettledBoard(*pool)) << "before move " << move;
      MatchControl* match = director->getMatchControl();
      // The search has to come before the pick, since the board has changed since the last move. A
      // click move uses just its first cell, a swap uses both.
      match->detectPossibleSwaps();
      const MatchSwap* swap = match->randomSwapOnceAI();
      ASSERT_NE(swap, nullptr) << "no move before move " << move;
      const bool moved =
          swap->clickMatch
              ? director->tryClickEffectPiecesMatch(swap->posA.column, swap->posA.row)
              : director->trySwapPieces(swap->posA.column, swap->posA.row, swap->posB.column, swap->posB.row);
      ASSERT_TRUE(moved) << "move " << move;
      ASSERT_TRUE(playTurn()) << "move " << move << " never settled:\n" << testsupport::boardToText(*pool);
    }
    if (!over()) {
      ASSERT_TRUE(testsupport::isSettledBoard(*pool)) << "after the last move";
    }
  }

  testsupport::ScopedStoreStatics statics;
  testsupport::FrameStepper stepper;
  testsupport::MessageRecorder recorder;
  GameDirector* director = nullptr;
  MatchDataPool* pool = nullptr;
};

}  // namespace MatchThree
