// match3: plays levels of the engine without a presentation (see the README).

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "apps/match3/Commands.h"
#include "apps/match3/DriverError.h"
#include "apps/match3/DriverOptions.h"

int main(int argc, char** argv) {
  using namespace match3app;
  // With argc 0 there is no program name to skip, so the range starts at argv itself and stays
  // empty.
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    // Help that was asked for is normal output; a bare call counts as bad input, so the same text
    // goes to stderr.
    std::fputs(usageText(), args.empty() ? stderr : stdout);
    return args.empty() ? kExitBadInput : kExitOk;
  }
  try {
    const DriverOptions options = parseOptions(args);
    switch (options.command) {
      case Command::Play:
        return runPlay(options);
      case Command::Batch:
        return runBatch(options);
      case Command::Check:
        return runCheck(options);
    }
  } catch (const DriverError& error) {
    // Pushes out what the command has printed so far, so that it comes before the error line when
    // both streams share a terminal.
    std::fflush(stdout);
    std::fprintf(stderr, "match3: %s\n", error.what());
    return kExitBadInput;
  } catch (const std::exception& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "match3: %s\n", error.what());
    return kExitFailure;
  }
  return kExitFailure;
}
