#pragma once

#include <cstdint>
#include <string>

#include "apps/match3/GameRun.h"

namespace soak {

// How a game that ended cleanly ended.
enum class Ending { Loss, Victory, LossImpossible };

struct CheckedGame {
  std::string failure;  // empty when the game ended cleanly
  Ending ending = Ending::Loss;
};

// Plays one game under the rules loaded and checks it as the soak does: the settled board after every turn
// and at the end, then the result against the missions and limits. A game that throws, or has no result
// within the setup's frames, fails. The setup's turn and game-over callbacks are replaced.
CheckedGame playChecked(match3app::GameSetup setup);

}  // namespace soak
