/*
 * Fills a delay with one fish's flight: base timing, match type, flight record.
 */
#include "MatchThree/Match/FishMatchDelay.h"

namespace MatchThree {

void FishMatchDelay::setData(float flyTime, const FishFlyInfo& flyInfo) {
  MatchEffectDelay::setData(-1, -1, flyTime);
  matchInfo.matchType = MatchType_Fish;
  fishFlyInfo = flyInfo;
}

}  // namespace MatchThree
