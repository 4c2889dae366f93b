#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace match3app {

// One scripted swap: the piece at (fromColumn, fromRow) moves to (toColumn, toRow).
struct ScriptedSwap {
  int32_t fromColumn = 0;
  int32_t fromRow = 0;
  int32_t toColumn = 0;
  int32_t toRow = 0;
};

enum class Command { Play, Batch, Check };

struct DriverOptions {
  Command command = Command::Play;
  std::vector<std::string> levels;
  std::string rules;  // empty: the bundled rules
  uint64_t seed = 1;
  std::optional<uint64_t> aiSeed;  // unset: the board seed
  float dt = 1.0f / 60.0f;
  int64_t maxFrames = 100000;
  std::optional<std::vector<ScriptedSwap>> moves;
  std::string logPath;
  std::string boardJsonPath;
  bool quiet = false;
  int32_t games = 1;
  int32_t jobs = 0;  // 0: one per core
};

// Reads the arguments after the program name. Throws DriverError naming the option and its value.
DriverOptions parseOptions(const std::vector<std::string>& args);

// "c,r:c,r;c,r:c,r"; throws DriverError for any other form.
std::vector<ScriptedSwap> parseMoves(const std::string& text);

// The usage text printed for a missing or unknown command.
const char* usageText();

}  // namespace match3app
