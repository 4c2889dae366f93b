// Plays arbitrary bytes as a level text: a text the loader refuses is passed over, one it accepts is
// autoplayed for a bounded number of frames under one of the bundled rules files (the input's length picks
// which). Any exception out of play, or a frame that never returns (the fuzzer's time-out), is a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/match3/DriverError.h"
#include "apps/match3/GameRun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int loadedRules = -1;
  const int rules = static_cast<int>(size % 2);
  if (rules != loadedRules) {
    match3app::loadRules(rules == 0 ? M3_SOURCE_DIR "/data/rules/default.yaml"
                                    : M3_SOURCE_DIR "/data/rules/journey_drop.yaml");
    loadedRules = rules;
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  match3app::GameSetup setup;
  setup.levelPath = "fuzz";
  setup.levelText = &text;
  setup.maxFrames = 2000;
  try {
    match3app::runGame(setup);
  } catch (const match3app::DriverError&) {
    // The level was refused: nothing to play.
  }
  return 0;
}
