/*
 * Sets up strikes that have no origin cell, passing -1 for column and row, and reserves room for
 * one target per cell.
 */
#include "MatchThree/Match/RandomPropMatchDelay.h"

#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

void RandomPropMatchDelay::setData() {
  MatchEffectDelay::setData(-1, -1, MatchConfig::Cof_UsePropRandomMatchWaitTime);
  matchInfo.matchType = MatchType_PropRandom;
}

void RandomPropMatchDelay::reserveForLevel(std::size_t cells) {
  MatchEffectDelay::reserveForLevel(cells);
  randomMatchPosList.reserve(cells);
}

}  // namespace MatchThree
