/*
 * Turns a level text into a filled board store in two stages: LevelDataReader parses the text and
 * applyLevelData is tried on a throwaway MatchDataPool, then the same function runs on the live
 * store. Board size, colour total, random streams and the identifier counter belong to the whole
 * process, so the trial run saves them first and puts them back whether it succeeds or throws.
 * Each read takes its defaults from dataVersion and the current board size through carryOf, so one
 * load can depend on the load before it. The listing and prescan methods stop after the reader and
 * build no store.
 */
#include "MatchThree/Director/LevelDataLoader.h"

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

#include "MatchThree/Director/LevelDataError.h"
#include "MatchThree/Director/LevelDataReader.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchRandom.h"
#include "MatchThree/Model/MatchUUIDCreator.h"

namespace MatchThree {

namespace {

// The process-wide values that filling a store may change.
struct StaticBoardValues {
  // The default initialisers run at construction, so declaring an object takes the snapshot;
  // another static changed by applyLevelData needs a line here and one in restore().
  int32_t totalNumColumns = MatchDataPool::TotalNumColumns;
  int32_t totalNumRows = MatchDataPool::TotalNumRows;
  int32_t sStartColumn = MatchDataPool::S_StartColumn;
  int32_t sEndColumn = MatchDataPool::S_EndColumn;
  int32_t sStartRow = MatchDataPool::S_StartRow;
  int32_t sEndRow = MatchDataPool::S_EndRow;
  int32_t mzStartColumn = MatchDataPool::MZ_StartColumn;
  int32_t mzEndColumn = MatchDataPool::MZ_EndColumn;
  int32_t mzStartRow = MatchDataPool::MZ_StartRow;
  int32_t mzEndRow = MatchDataPool::MZ_EndRow;
  int32_t sTotalColor = MatchDataPool::S_TotalColor;
  // The board streams: a rehearsal must not move the level's sequence of draws.
  uint64_t randomNext = MatchRandom::random_next;
  uint64_t randomNextAi = MatchRandom::random_next_ai;

  void restore() const {
    MatchDataPool::TotalNumColumns = totalNumColumns;
    MatchDataPool::TotalNumRows = totalNumRows;
    MatchDataPool::S_StartColumn = sStartColumn;
    MatchDataPool::S_EndColumn = sEndColumn;
    MatchDataPool::S_StartRow = sStartRow;
    MatchDataPool::S_EndRow = sEndRow;
    MatchDataPool::MZ_StartColumn = mzStartColumn;
    MatchDataPool::MZ_EndColumn = mzEndColumn;
    MatchDataPool::MZ_StartRow = mzStartRow;
    MatchDataPool::MZ_EndRow = mzEndRow;
    MatchDataPool::S_TotalColor = sTotalColor;
    MatchRandom::random_next = randomNext;
    MatchRandom::random_next_ai = randomNextAi;
  }
};

// The identifier counter has no setter: it is read by taking one value and put back by restarting it
// and taking values up to the saved one.
class UUIDMark {
 public:
  UUIDMark() : next_(MatchUUIDCreator::getInstance().getUUID()) {}
  void restore() const {
    MatchUUIDCreator& creator = MatchUUIDCreator::getInstance();
    creator.clearUUID();
    // Takes next_ - 1 values: with next_ 5, four are drawn after the restart and the following
    // call gives the fifth, standing in for the one the constructor used up.
    for (uint64_t i = 1; i < next_; ++i) (void)creator.getUUID();
  }

 private:
  uint64_t next_;
};

LevelDataReader::Carry carryOf(int32_t version) {
  LevelDataReader::Carry carry;
  carry.version = version;
  carry.columns = MatchDataPool::TotalNumColumns;
  carry.rows = MatchDataPool::TotalNumRows;
  return carry;
}

}  // namespace

void LevelDataLoader::loadLevelFromDataString(std::string_view dataString, bool onlyLoadType) {
  LevelDataReader::Carry carry = carryOf(dataVersion);
  if (onlyLoadType) {
    carry.listed = &elementTypeList;
    LevelData data = LevelDataReader::read(dataString, true, carry);
    // The result replaces the list whole; the counts so far went in through carry.listed.
    if (!data.isNull) elementTypeList = std::move(data.elementTypeList);
    return;
  }
  // Without a store the text is still checked, so a bad text reports LevelDataError before
  // loadCheckedLevel can throw logic_error.
  loadCheckedLevel(checkLevelFromDataString(dataString, _level != nullptr ? _level->CenterPos : MatchVec2()));
}

LevelData LevelDataLoader::checkLevelFromDataString(std::string_view dataString,
                                                    const MatchVec2& centerPos) const {
  LevelData data = LevelDataReader::read(dataString, false, carryOf(dataVersion));
  if (!data.isNull) rehearse(data, centerPos);
  return data;
}

void LevelDataLoader::loadCheckedLevel(const LevelData& data) {
  if (data.isNull) return;
  if (_level == nullptr) throw std::logic_error("LevelDataLoader: no board store");
  applyLevelData(*_level, data);
  // Set after the apply, so an exception from the store keeps the old version for the next text
  // without one.
  if (data.hasVersion) dataVersion = data.version;
}

void LevelDataLoader::rehearse(const LevelData& data, const MatchVec2& centerPos) {
  const StaticBoardValues statics;
  const UUIDMark uuid;
  try {
    // The try block destroys scratch before the values are put back, so whatever its destructor
    // changes in them is undone too.
    MatchDataPool scratch;
    scratch.CenterPos = centerPos;
    applyLevelData(scratch, data);
  } catch (const LevelDataError&) {
    // This error already names its record and passes on unchanged, while other exceptions get the
    // general key below.
    statics.restore();
    uuid.restore();
    throw;
  } catch (const std::exception& e) {
    statics.restore();
    uuid.restore();
    throw LevelDataError("element", "", std::string("the board refuses the level: ") + e.what());
  }
  statics.restore();
  uuid.restore();
}

void LevelDataLoader::loadElementTypeWithData(std::string_view dataString, ElementTypeCounts& callerList) {
  // Cleared before the read, so a text that throws leaves this list empty.
  elementTypeList.clear();
  elementTypeList = LevelDataReader::listElementTypes(dataString, carryOf(dataVersion));
  for (const auto& [kind, count] : elementTypeList) callerList.set(kind, count);
}

void LevelDataLoader::loadMissionWithData(std::string_view dataString, MissionCounts& missionList) const {
  LevelDataReader::loadMissionWithData(dataString, missionList);
}

void LevelDataLoader::loadElementCountOnChessBoardWithData(const MyJsonSpace::MyJson::IJsonNode& element,
                                                           ElementTypeCounts& counts, int32_t version) {
  LevelDataReader::loadElementCountOnChessBoardWithData(element, counts, version);
}

int32_t LevelDataLoader::getElementOptionPropertyCount(MyElement kind, int32_t version) {
  return LevelDataReader::getElementOptionPropertyCount(kind, version);
}

}  // namespace MatchThree
