#include "MatchThree/Match/RandomPropMatchDelay.h"

#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

void RandomPropMatchDelay::setData() {
  MatchEffectDelay::setData(-1, -1, MatchConfig::Cof_UsePropRandomMatchWaitTime);
  matchInfo.matchType = MatchType_PropRandom;
}

}  // namespace MatchThree
