/*
 * Plays one match-three game from level text to outcome and writes what happened as board text, a
 * message log and board JSON. The director is a single shared instance, so runGame ends any
 * earlier one before it seeds, loads, starts and ticks the next. Messages posted along the way
 * reach a listener that fills in the outcome, and a finished outcome ends the loop. The rules come
 * in separately through loadRules and must be in place before the first game.
 */
#include "apps/match3/GameRun.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/PiecesOperateControl.h"
#include "MatchThree/Messages/MsgDispatch.h"
#include "MatchThree/Messages/MsgFlow.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "apps/match3/BoardOutput.h"
#include "apps/match3/DriverError.h"
#include "apps/match3/MessageJson.h"

#ifndef M3_SOURCE_DIR
// Without a build definition the fallback rules path is relative to the working directory.
#define M3_SOURCE_DIR "."
#endif

namespace match3app {

using namespace MatchThree;

namespace {

// Texts larger than this are refused rather than read.
constexpr std::uintmax_t kMaxTextBytes = 64u << 20;

void writeAll(std::FILE* file, const std::string& text) {
  if (file != nullptr && !text.empty()) std::fwrite(text.data(), 1, text.size(), file);
}

// Listens to the bus for one game: writes the log, notes settled turns and the result.
class GameListener : public MsgDispatchDelegate {
 public:
  // The counter is held by pointer, so each log line carries the frame current when its message
  // arrives. It must outlive the listener.
  GameListener(std::FILE* log, const int64_t* frame) : log_(log), frame_(frame) {}

  // Logs the message first, then picks out the two types that steer runGame. A null payload or one
  // of another class fails the dynamic_cast and changes nothing beyond the log.
  void receiveMsg(MsgDispatchType msg, MsgBase* msgData) override {
    if (log_ != nullptr) {
      line_.clear();
      appendMessageJson(line_, *frame_, msg, msgData);
      line_ += '\n';
      writeAll(log_, line_);
    }
    if (msg == Msg_GameStateChange) {
      if (const auto* change = dynamic_cast<const MsgGameStateChange*>(msgData)) {
        if (change->nowState == GameState_WaitSwap) enteredWaitSwap = true;
      }
    } else if (msg == Msg_GameOver) {
      if (const auto* over = dynamic_cast<const MsgGameOver*>(msgData)) {
        outcome.over = true;
        outcome.victory = over->victory;
        outcome.stars = over->getStar;
        outcome.score = over->finalScore;
        outcome.usedSteps = over->useStep;
      }
    }
  }

  GameOutcome outcome;
  bool enteredWaitSwap = false;

 private:
  std::FILE* log_;
  const int64_t* frame_;
  std::string line_;
};

// Registers the listener for the life of the game.
class ListenerScope {
 public:
  explicit ListenerScope(MsgDispatchDelegate* listener) : listener_(listener) {
    MsgDispatch::getInstance()->registMsgReceive(listener_);
  }
  ~ListenerScope() { MsgDispatch::getInstance()->removeMsgReceive(listener_); }
  // A copy would remove the same listener twice.
  ListenerScope(const ListenerScope&) = delete;
  ListenerScope& operator=(const ListenerScope&) = delete;

 private:
  MsgDispatchDelegate* listener_;
};

// Ends the game's director however the game ends.
class DirectorScope {
 public:
  DirectorScope() = default;
  ~DirectorScope() {
    if (GameDirector::hasInstance()) GameDirector::getInstance()->exitGame();
  }
  DirectorScope(const DirectorScope&) = delete;
  DirectorScope& operator=(const DirectorScope&) = delete;
};

// "turn T frame F score S steps U/L"; label "end" names the board where a script stopped.
std::string boardHeader(const std::string& label, int64_t frame, const GameDirector& director) {
  return label + " frame " + std::to_string(frame) + " score " + std::to_string(director.getCurrentScore()) +
         " steps " + std::to_string(director.getMoveStep()) + "/" + std::to_string(director.getStepLimit()) +
         "\n";
}

std::string cellPair(const ScriptedSwap& swap) {
  return std::to_string(swap.fromColumn) + "," + std::to_string(swap.fromRow) + ":" +
         std::to_string(swap.toColumn) + "," + std::to_string(swap.toRow);
}

}  // namespace

std::string readTextFile(const std::string& path, const std::string& optionKey) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status)) {
    throw DriverError(path, keyedReason(optionKey, path, "no such file"));
  }
  // status follows symbolic links, so a link to a regular file passes. A directory, pipe or device
  // is refused before anything tries to read it to its end.
  if (!std::filesystem::is_regular_file(status)) {
    throw DriverError(path, keyedReason(optionKey, path, "not a regular file"));
  }
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // The limit is 67108864 bytes; a file of exactly that size still passes.
  if (error || size > kMaxTextBytes) {
    throw DriverError(path, keyedReason(optionKey, path, "larger than 64 MiB or of unknown size"));
  }
  std::ifstream input(path, std::ios::binary);
  if (!input)
    throw DriverError(path,
                      keyedReason(optionKey, path, std::string("cannot be read: ") + std::strerror(errno)));
  std::ostringstream text;
  text << input.rdbuf();
  // An empty file sets failbit on text but not badbit on input, so it gives an empty string rather
  // than an error.
  if (input.bad()) throw DriverError(path, keyedReason(optionKey, path, "cannot be read"));
  return text.str();
}

std::string bundledRulesPath() {
  const std::filesystem::path relative = std::filesystem::path("data") / "rules" / "default.yaml";
  std::error_code error;
  std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  for (int up = 0; !error && !dir.empty() && up < 8; ++up) {
    const std::filesystem::path candidate = dir / relative;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  // Returned without checking that it exists; loadRules then reports a missing file through
  // readTextFile.
  return (std::filesystem::path(M3_SOURCE_DIR) / relative).string();
}

void loadRules(const std::string& path) {
  const std::string file = path.empty() ? bundledRulesPath() : path;
  const std::string text = readTextFile(file, "--rules");
  std::istringstream input(text);
  try {
    MatchConfig::Cof_SetConfigData(input);
  } catch (const std::exception& error) {
    throw DriverError(file, error.what());
  }
}

std::string resultLine(const GameOutcome& outcome) {
  std::string line = "result: ";
  line += outcome.over ? (outcome.victory ? "victory" : "defeat") : "unfinished";
  line += " stars=" + std::to_string(outcome.stars) + " score=" + std::to_string(outcome.score) +
          " steps=" + std::to_string(outcome.usedSteps) + "/" + std::to_string(outcome.stepLimit) +
          " frames=" + std::to_string(outcome.frames) + "\n";
  return line;
}

GameOutcome runGame(const GameSetup& setup) {
  if (GameDirector::hasInstance()) GameDirector::getInstance()->exitGame();
  MatchDataPool::resetStatics();
  // Destruction runs in reverse: the listener is unregistered, then destroyed, and only then does
  // the director exit. Messages posted by exitGame therefore miss the log, also when loading
  // throws.
  DirectorScope directorScope;
  GameDirector* director = GameDirector::getInstance();
  director->setChessBoardSeed(setup.boardSeed, false);
  director->setMoveAiSeed(setup.aiSeed);

  int64_t frame = 0;
  GameListener listener(setup.log, &frame);
  ListenerScope listenerScope(&listener);
  try {
    director->loadLevelData(*setup.levelText, MatchVec2(0.0f, 0.0f));
  } catch (const std::exception& error) {
    throw DriverError(setup.levelPath, error.what());
  }

  int32_t turn = 0;
  const auto settledTurn = [&](bool printText) {
    const MatchDataPool& store = *director->getDataPool();
    if (printText && setup.text != nullptr) {
      writeAll(setup.text, boardHeader("turn " + std::to_string(turn), frame, *director) + boardText(store));
    }
    if (setup.boardJson != nullptr) {
      writeAll(setup.boardJson,
               boardJson(store, turn, frame, director->getCurrentScore(), director->getMoveStep()) + "\n");
    }
  };
  // The JSON output gets the loaded board as turn 0 at frame 0, before gameStart; the text output
  // starts with turn 1.
  settledTurn(false);
  director->gameStart();

  size_t nextMove = 0;
  bool printedAtFrame = false;
  // A reference into the listener, so a MsgGameOver received during a tick ends the loop at its
  // next test.
  GameOutcome& outcome = listener.outcome;
  while (!outcome.over) {
    // Tested before counting: maxFrames 3 gives exactly three ticks, and a game that ends on the
    // third is not marked as cut off.
    if (frame >= setup.maxFrames) {
      outcome.maxFramesReached = true;
      break;
    }
    ++frame;
    printedAtFrame = false;
    PiecesOperateControl* input = director->getPiecesOperateControl();
    // Null moves mean autoplay. An empty list is a script without swaps, which stops at the first
    // quiet waiting board.
    if (setup.moves == nullptr) {
      // Like a player, the autoplay waits for the board: a settled turn and no swap in flight.
      if (director->MatchState() == GameState_WaitSwap && !input->isCurrentSwapHandling()) {
        director->operateWithAI();
      }
    } else if (nextMove < setup.moves->size() && director->isCurrrentSwapPiecesEnable()) {
      // nextMove advances even when the swap is refused, so a refused swap is not retried.
      const ScriptedSwap& swap = (*setup.moves)[nextMove++];
      if (!director->trySwapPieces(swap.fromColumn, swap.fromRow, swap.toColumn, swap.toRow) &&
          setup.text != nullptr) {
        writeAll(setup.text, "swap " + cellPair(swap) + " refused\n");
      }
    }
    // Cleared right before the tick, so the flag tells of this tick alone.
    listener.enteredWaitSwap = false;
    director->matchGameLoop(setup.dt);
    // The tick may end the director; the pointer must not be used after that.
    if (!GameDirector::hasInstance()) break;
    if (setup.onFrame) setup.onFrame(*director, frame);
    // The flag alone would count a wait already left within the tick, and the state alone would
    // count every idle frame as a turn.
    if (listener.enteredWaitSwap && director->MatchState() == GameState_WaitSwap) {
      ++turn;
      settledTurn(true);
      printedAtFrame = true;
      if (setup.onSettledTurn && !setup.onSettledTurn(*director)) break;
    }
    // A script ends once its last swap has played out and the board waits again.
    if (setup.moves != nullptr && nextMove >= setup.moves->size() &&
        director->MatchState() == GameState_WaitSwap && !input->isCurrentSwapHandling()) {
      break;
    }
  }
  if (GameDirector::hasInstance()) {
    outcome.stepLimit = director->getStepLimit();
    // Without a MsgGameOver the listener has no score or steps, so they are read from the
    // director.
    if (!outcome.over) {
      outcome.score = director->getCurrentScore();
      outcome.usedSteps = director->getMoveStep();
    }
    // The last turn of a finished game ends without a new wait; a script shows where it stopped.
    if (outcome.over) {
      ++turn;
      settledTurn(true);
      if (setup.onGameOver) setup.onGameOver(*director, outcome);
    } else if (!printedAtFrame && !outcome.maxFramesReached && setup.text != nullptr) {
      writeAll(setup.text, boardHeader("end", frame, *director) + boardText(*director->getDataPool()));
    }
  }
  outcome.frames = frame;
  return outcome;
}

}  // namespace match3app
