#pragma once

#include "apps/match3/DriverOptions.h"

namespace match3app {

// Exit codes of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitBadInput = 2;
inline constexpr int kExitMaxFrames = 3;

// Each runs one command on parsed options and returns the exit code; bad input throws DriverError.
int runPlay(const DriverOptions& options);
int runBatch(const DriverOptions& options);
int runCheck(const DriverOptions& options);

}  // namespace match3app
