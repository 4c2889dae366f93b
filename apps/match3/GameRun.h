#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apps/match3/DriverOptions.h"

namespace MatchThree {
class GameDirector;
}

namespace match3app {

// Where the rules and the level texts come from, read before any game runs.
struct LoadedTexts {
  std::string rulesPath;
  std::string levelPath;
  std::string levelText;
};

struct GameOutcome {
  bool over = false;  // MsgGameOver was posted
  bool victory = false;
  int32_t stars = 0;
  int32_t score = 0;
  int32_t usedSteps = 0;
  int32_t stepLimit = 0;
  int64_t frames = 0;
  bool maxFramesReached = false;
};

struct GameSetup {
  std::string levelPath;  // for error lines
  const std::string* levelText = nullptr;
  uint64_t boardSeed = 1;
  uint64_t aiSeed = 1;
  float dt = 1.0f / 60.0f;
  int64_t maxFrames = 100000;
  // Unset: the autoplay chooses every move.
  const std::vector<ScriptedSwap>* moves = nullptr;
  std::FILE* text = nullptr;       // boards and notes; null for none
  std::FILE* log = nullptr;        // one JSON object per message
  std::FILE* boardJson = nullptr;  // one JSON board per settled turn
  // Called on every settled turn, when the board waits for a swap; returning false ends the game there.
  std::function<bool(const MatchThree::GameDirector&)> onSettledTurn;
  // Called after every frame with the frame's number; for checks that look between the turns.
  std::function<void(const MatchThree::GameDirector&, int64_t)> onFrame;
  // Called once after the result is posted, while the director still holds the finished game.
  std::function<void(const MatchThree::GameDirector&, const GameOutcome&)> onGameOver;
};

// Plays one game on a fresh director: seeds, loads, starts and ticks it with a fixed frame time. Throws
// DriverError when the level text cannot be loaded. The rules must be loaded already.
GameOutcome runGame(const GameSetup& setup);

// The whole text of a file; throws DriverError naming the file and the option it came from.
std::string readTextFile(const std::string& path, const std::string& optionKey);

// Loads the rules text at path (empty: the bundled rules); throws DriverError on any failure.
void loadRules(const std::string& path);

// The bundled rules file: next to the program or in the source tree.
std::string bundledRulesPath();

// The result line: "result: victory|defeat stars=S score=N steps=U/L frames=F".
std::string resultLine(const GameOutcome& outcome);

}  // namespace match3app
