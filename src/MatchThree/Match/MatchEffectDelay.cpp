#include "MatchThree/Match/MatchEffectDelay.h"

#include "MatchThree/Model/MatchUUIDCreator.h"

namespace MatchThree {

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
    const std::size_t count = needSkipPosList.size();
    for (std::size_t i = 0; i < count; ++i) needSkipPosList.push_back(needSkipPosList[i]);
    return;
  }
  needSkipPosList.insert(needSkipPosList.end(), skipPosList.begin(), skipPosList.end());
}

}  // namespace MatchThree
