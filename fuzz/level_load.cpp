// Loads arbitrary bytes as a level text into one board store, on the bundled rules loaded once: the
// full load, the listing mode and both prescans. A text either loads or is refused with LevelDataError,
// and a refused text leaves the board size as it was; any other exception escapes and is reported.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "MatchThree/Director/LevelDataError.h"
#include "MatchThree/Director/LevelDataLoader.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchUUIDCreator.h"

using MatchThree::LevelDataError;
using MatchThree::MatchDataPool;

namespace {

struct Level {
  Level() {
    MatchThree::MatchConfig::Cof_SetConfigData(
        std::filesystem::path(M3_SOURCE_DIR "/data/rules/default.yaml"));
  }
  MatchDataPool store;
  MatchThree::LevelDataLoader loader{&store};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Level level;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  MatchThree::MatchUUIDCreator::getInstance().clearUUID();

  const int32_t columns = MatchDataPool::TotalNumColumns;
  const int32_t rows = MatchDataPool::TotalNumRows;
  const std::size_t items = level.store.recordEleByIdDic.size();
  try {
    level.loader.loadLevelFromDataString(text, false);
    if (MatchDataPool::TotalNumColumns < 1 || MatchDataPool::TotalNumColumns > MatchDataPool::MaxBoardSize) {
      std::abort();
    }
  } catch (const LevelDataError&) {
    if (MatchDataPool::TotalNumColumns != columns || MatchDataPool::TotalNumRows != rows) std::abort();
    if (level.store.recordEleByIdDic.size() != items) std::abort();
  }
  try {
    MatchThree::ElementTypeCounts kinds;
    level.loader.loadElementTypeWithData(text, kinds);
    level.loader.loadLevelFromDataString(text, true);
  } catch (const LevelDataError&) {
  }
  try {
    MatchThree::MissionCounts missions;
    level.loader.loadMissionWithData(text, missions);
  } catch (const LevelDataError&) {
  }
  return 0;
}
