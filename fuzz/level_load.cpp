// Reads arbitrary bytes as a level text, in the full load, the listing mode and the mission prescan,
// on the bundled rules loaded once. A text either reads or is refused with LevelDataError; any other
// exception escapes and is reported as a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "MatchThree/Director/LevelDataError.h"
#include "MatchThree/Director/LevelDataReader.h"
#include "MatchThree/Model/MatchConfig.h"

using MatchThree::LevelDataError;
using MatchThree::LevelDataReader;

namespace {

bool loadRules() {
  MatchThree::MatchConfig::Cof_SetConfigData(std::filesystem::path(M3_SOURCE_DIR "/data/rules/default.yaml"));
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool rules = loadRules();
  (void)rules;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const LevelDataReader::Carry carry{};
  try {
    const MatchThree::LevelData level = LevelDataReader::read(text, false, carry);
    if (level.columns < 1 || level.columns > LevelDataReader::kMaxBoardSide) std::abort();
    if (level.rows < 1 || level.rows > LevelDataReader::kMaxBoardSide) std::abort();
    for (const auto& op : level.cellOps) {
      if (op.column < 0 || op.column >= level.columns || op.row < 0 || op.row >= level.rows) std::abort();
    }
  } catch (const LevelDataError&) {
  }
  try {
    (void)LevelDataReader::listElementTypes(text, carry);
  } catch (const LevelDataError&) {
  }
  try {
    MatchThree::MissionCounts missions;
    LevelDataReader::loadMissionWithData(text, missions);
  } catch (const LevelDataError&) {
  }
  return 0;
}
