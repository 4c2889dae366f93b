#include "MatchThree/Match/FishRoundMatchDelay.h"

#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

void FishRoundMatchDelay::setData(int32_t column, int32_t row, ::MatchThree::FishMixType fishMixType) {
  MatchEffectDelay::setData(column, row, MatchConfig::Cof_FishRoundWaitTime);
  FishMixType = fishMixType;
  matchInfo.matchType = MatchType_FishRound;
}

void FishRoundMatchDelay::reset() {
  MatchEffectDelay::reset();
  matchPosList.clear();
  FishMixType = FishMix_None;
  matchStep = 0;
}

void FishRoundMatchDelay::reserveForLevel(std::size_t cells) {
  MatchEffectDelay::reserveForLevel(cells);
  matchPosList.reserve(8);  // the four sides, and the diagonals of a fish with a fish
}

}  // namespace MatchThree
