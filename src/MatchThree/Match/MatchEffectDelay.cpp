/*
 * Keeps the state shared by delayed matches: where the match started, how long it waits, the hit
 * it will deal and the cells to skip. Call init before reusing a record, since setData fills in
 * the place, time and a fresh match id but leaves the completion flag and skip list alone.
 */
#include "MatchThree/Match/MatchEffectDelay.h"

#include <algorithm>

#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchUUIDCreator.h"

namespace MatchThree {

namespace {

// A combination skips its partner, its centre and a few of their neighbours.
constexpr std::size_t kSkipCells = 8;

// Negative sides become 0 before the cast, which would otherwise turn them into huge sizes. A side
// of 9 gives 9 for 81 cells, but 5 for 5.
std::size_t boardSide(int32_t side, std::size_t cells) {
  return std::min(cells, static_cast<std::size_t>(std::max(0, side)));
}

}  // namespace

std::size_t MatchEffectDelay::rowCells(std::size_t cells) {
  return boardSide(MatchDataPool::TotalNumColumns, cells);
}

std::size_t MatchEffectDelay::columnCells(std::size_t cells) {
  return boardSide(MatchDataPool::TotalNumRows, cells);
}

void MatchEffectDelay::reserveForLevel(std::size_t cells) {
  (void)cells;
  needSkipPosList.reserve(kSkipCells);
}

void MatchEffectDelay::init() {
  OriginalColumn = -1;
  OriginalRow = -1;
  DelayTime = 0.0f;
  MatchComplete = false;
  matchInfo.reset();
  needSkipPosList.clear();
}

void MatchEffectDelay::setData(int32_t column, int32_t row, float timeSet) {
  OriginalColumn = column;
  OriginalRow = row;
  DelayTime = timeSet;
  matchInfo.matchUUID = MatchUUIDCreator::getInstance().getUUID();
}

void MatchEffectDelay::refreshMatchUUID() { matchInfo.matchUUID = MatchUUIDCreator::getInstance().getUUID(); }

void MatchEffectDelay::addNeedSkipPos(const std::vector<CoordinateInt>& skipPosList, bool reset) {
  if (reset) needSkipPosList.clear();
  // A list handed back to itself is appended once, not read while it grows.
  if (&skipPosList == &needSkipPosList) {
    // The count is fixed before appending, so 3 cells become 6 and the loop ends.
    const std::size_t count = needSkipPosList.size();
    for (std::size_t i = 0; i < count; ++i) needSkipPosList.push_back(needSkipPosList[i]);
    return;
  }
  needSkipPosList.insert(needSkipPosList.end(), skipPosList.begin(), skipPosList.end());
}

}  // namespace MatchThree
