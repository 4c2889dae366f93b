/*
 * Holds a magic stone's strike: timeSet goes to the base record as its wait, while DurationTime is
 * stored separately.
 */
#include "MatchThree/Match/MagicStoneMatchDelay.h"

namespace MatchThree {

void MagicStoneMatchDelay::setData(int32_t column, int32_t row, ItemMagicStone* magicStone,
                                   float durationTime, float timeSet) {
  MatchEffectDelay::setData(column, row, timeSet);
  this->magicStone = magicStone;
  DurationTime = durationTime;
  matchInfo.matchType = MatchType_MagicStone;
}

void MagicStoneMatchDelay::reset() {
  MatchEffectDelay::reset();
  magicStone = nullptr;
  BombComplete = false;
  DurationTime = 0.0f;
  // setData never touches this list or BombComplete, so a reused record relies on reset to empty
  // them.
  willMatchList.clear();
}

void MagicStoneMatchDelay::reserveForLevel(std::size_t cells) {
  MatchEffectDelay::reserveForLevel(cells);
  willMatchList.reserve(8);  // the stone's eight marked cells at most
}

}  // namespace MatchThree
