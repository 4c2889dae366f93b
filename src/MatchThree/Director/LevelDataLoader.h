#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "MatchThree/Director/LevelCounts.h"
#include "MatchThree/Director/LevelData.h"
#include "MatchThree/Model/MatchVec2.h"
#include "MyJsonSpace/MyJson.h"

namespace MatchThree {

class MatchDataPool;

// Reads level texts into the board store of its director. A text is read and checked whole before the
// store is touched, and the element creations are first rehearsed on a scratch store, so a text that
// fails (LevelDataError) leaves the store, its process-wide values and the identifier counter as they
// were. The listing mode and the two prescans never touch the store.
class LevelDataLoader {
 public:
  explicit LevelDataLoader(MatchDataPool* level) : _level(level) {}

  // Full load (onlyLoadType false) into the store, or the listing mode (true): the element kinds the
  // text needs are added to elementTypeList. A JSON null text loads nothing.
  void loadLevelFromDataString(std::string_view dataString, bool onlyLoadType);
  // The two halves of a full load, for a caller that must change nothing of its own when a text fails:
  // the text read, checked and rehearsed on a scratch store centred at centerPos (throws
  // LevelDataError, changes nothing), then the checked data put into the store.
  LevelData checkLevelFromDataString(std::string_view dataString, const MatchVec2& centerPos) const;
  void loadCheckedLevel(const LevelData& data);

  // The element-type prescan: elementTypeList is refilled from the text and its counts are copied into
  // the caller's list (replacing the caller's count of each listed kind). The caller's list is changed
  // only when the text passes.
  void loadElementTypeWithData(std::string_view dataString, ElementTypeCounts& callerList);

  // The mission prescan: the text's mission targets as they will count in play, added to missionList.
  void loadMissionWithData(std::string_view dataString, MissionCounts& missionList) const;

  static void loadElementCountOnChessBoardWithData(const MyJsonSpace::MyJson::IJsonNode& element,
                                                   ElementTypeCounts& counts, int32_t version);
  static int32_t getElementOptionPropertyCount(MyElement kind, int32_t version);

  MatchDataPool* _level;
  ElementTypeCounts elementTypeList;
  // "eVersion" of the last text fully loaded; kept when a text has none.
  int32_t dataVersion = 0;

  // Fills a store from checked level data: the store's initData, then every key in the loader's order.
  // Throws whatever the store or an item class throws.
  static void applyLevelData(MatchDataPool& level, const LevelData& data);

 private:
  // Runs applyLevelData on a scratch store placed like the live one and puts every process-wide value
  // it touched back; an exception from it becomes LevelDataError.
  static void rehearse(const LevelData& data, const MatchVec2& centerPos);
};

}  // namespace MatchThree
