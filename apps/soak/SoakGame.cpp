/*
 * Runs one game with two callbacks that inspect the board, and condenses the outcome into a
 * failure text and an ending. The turn callback checks each settled board; the game-over callback
 * checks the final board and then the result, unless a failure is already known. Both write to
 * locals of playChecked by reference, which works because runGame is called while those locals are
 * alive.
 */
#include "apps/soak/SoakGame.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "MatchThree/Director/GameDirector.h"
#include "apps/match3/DriverError.h"
#include "support/BoardInvariants.h"

namespace soak {

namespace {

std::string joined(const std::string& head, const std::vector<std::string>& lines) {
  std::string text = head;
  for (const std::string& line : lines) text += " " + line + ";";
  return text;
}

}  // namespace

CheckedGame playChecked(match3app::GameSetup setup) {
  CheckedGame game;
  int32_t turn = 0;
  setup.onSettledTurn = [&](const MatchThree::GameDirector& director) {
    ++turn;
    const std::vector<std::string> broken = testsupport::settledBoardViolations(*director.getDataPool());
    if (broken.empty()) return true;
    game.failure = joined("settled board broken after turn " + std::to_string(turn) + ":", broken);
    return false;
  };
  // The last turn, and the bonus after a victory, end without a new wait: the final board is checked here,
  // then the result.
  setup.onGameOver = [&](const MatchThree::GameDirector& director, const match3app::GameOutcome& over) {
    // The ending is recorded before the checks, so it is set even when one of them fails. A loss
    // counts as impossible when the director finds no condition for a revival.
    const bool impossible = !director.checkHaveRebornCondition();
    if (!over.victory && impossible) game.ending = Ending::LossImpossible;
    if (over.victory) game.ending = Ending::Victory;
    if (!game.failure.empty()) return;
    const std::vector<std::string> broken = testsupport::settledBoardViolations(*director.getDataPool());
    if (!broken.empty()) {
      game.failure = joined("final board broken after turn " + std::to_string(turn) + ":", broken);
      return;
    }
    const std::vector<std::string> wrong =
        testsupport::resultViolations(*director.getDataPool(), over.victory, impossible);
    if (!wrong.empty()) game.failure = joined("wrong result after turn " + std::to_string(turn) + ":", wrong);
  };
  try {
    const match3app::GameOutcome outcome = match3app::runGame(setup);
    // A failure found by a callback is kept, since it says more than the missing result that may
    // follow from it.
    if (game.failure.empty() && !outcome.over) {
      game.failure = outcome.maxFramesReached
                         ? "no result within " + std::to_string(setup.maxFrames) + " frames (hang)"
                         : "the game stopped without a result";
    }
  } catch (const std::exception& error) {
    // An exception replaces a failure noted earlier.
    game.failure = std::string("exception: ") + match3app::DriverError::oneLine(error.what());
  }
  // Keeps the reason on one line, as the soak's workers report each game in a single line.
  std::replace(game.failure.begin(), game.failure.end(), '\n', ' ');
  return game;
}

}  // namespace soak
