#include "MatchThree/Match/SinglePosBombMatchDelay.h"

namespace MatchThree {

void SinglePosBombMatchDelay::setData(DelayMatchTypeEnum delayMatchType, int32_t column, int32_t row,
                                      float timeSet) {
  MatchEffectDelay::setData(column, row, timeSet);
  setDelayMatchType(delayMatchType);
  if (delayMatchType == DelayMatch_Bomb) {
    matchInfo.matchType = MatchType_Bomb;
  } else if (delayMatchType == DelayMatch_BombProp) {
    matchInfo.matchType = MatchType_PropBomb;
  }
}

void SinglePosBombMatchDelay::reset() {
  MatchEffectDelay::reset();
  setDelayMatchType(DelayMatch_None);
  MatchTimes = 0;
  MatchProcessTag = 0;
  lockDropList.clear();
}

}  // namespace MatchThree
