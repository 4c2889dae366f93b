#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Model/CoordinateInt.h"
#include "MatchThree/Model/MatchEnums.h"
#include "MatchThree/Model/MatchInfoDef.h"
#include "MatchThree/Model/PoolableObject.h"

namespace MatchThree {

// Base of the pooled records of every effect that unfolds over several frames. A record holds data only:
// its starter fills it through setData, the match control's dispatch hands it by its kind to the handler
// that advances it, and the dispatch gives it back to its pool once MatchComplete is set. A recycled
// record is in the state of a new one.
class MatchEffectDelay : public PoolableObject {
 public:
  ~MatchEffectDelay() override = default;

  // Origin cell and countdown; stamps a new match identifier and nothing else.
  void setData(int32_t column, int32_t row, float timeSet);
  void onRecycle() override { reset(); }
  // Every subclass clears its own fields after the base ones.
  virtual void reset() { init(); }
  // Sizes the record's lists for a board of cells cells (capped) while it waits in its pool, so that
  // using it during play allocates nothing. Every subclass reserves its own lists after the base ones.
  virtual void reserveForLevel(std::size_t cells);

  void refreshMatchUUID();
  uint64_t getMatchUUID() const { return matchInfo.matchUUID; }
  void setMatchUUID(uint64_t uuid) { matchInfo.matchUUID = uuid; }

  const std::vector<CoordinateInt>& getNeedSkipPosList() const { return needSkipPosList; }
  // No duplicate check.
  void addNeedSkipPos(CoordinateInt skipPos) { needSkipPosList.push_back(skipPos); }
  // reset true replaces the cells already listed; false appends to them.
  void addNeedSkipPos(const std::vector<CoordinateInt>& skipPosList, bool reset);

  DelayMatchTypeEnum DelayMatchType() const { return delayMatchType_; }

  int32_t OriginalColumn = -1;
  int32_t OriginalRow = -1;
  float DelayTime = 0.0f;  // seconds; the handler acts when it reaches 0 or less
  bool MatchComplete = false;
  MatchInfoDef matchInfo;
  // Cells the effect must not hit as a target (a partner special already being consumed).
  std::vector<CoordinateInt> needSkipPosList;

 protected:
  // The cells of the loaded board's longest row and longest column, each no more than cells.
  static std::size_t rowCells(std::size_t cells);
  static std::size_t columnCells(std::size_t cells);

  explicit MatchEffectDelay(DelayMatchTypeEnum type) : delayMatchType_(type) { init(); }
  // Only the records that serve several kinds change their kind.
  void setDelayMatchType(DelayMatchTypeEnum type) { delayMatchType_ = type; }

 private:
  // The base fields back to their start values; the kind stays.
  void init();

  DelayMatchTypeEnum delayMatchType_;
};

}  // namespace MatchThree
