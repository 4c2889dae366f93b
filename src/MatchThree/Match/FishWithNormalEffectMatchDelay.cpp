#include "MatchThree/Match/FishWithNormalEffectMatchDelay.h"

#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

void FishWithNormalEffectMatchDelay::setData(DelayMatchTypeEnum delayMatchType, Pieces* fishPieces,
                                             Pieces* effectPieces, int32_t centerColumn, int32_t centerRow) {
  float wait = 0.0f;
  if (delayMatchType == DelayMatch_FishWithLine) {
    wait = MatchConfig::Cof_FishWithLineWaitTime_1;
  } else if (delayMatchType == DelayMatch_FishWithBomb) {
    wait = MatchConfig::Cof_FishWithBombWaitTime_1;
  } else if (delayMatchType == DelayMatch_FishWithFish) {
    wait = MatchConfig::Cof_FishWithFishWaitTime_1;
  }
  MatchEffectDelay::setData(centerColumn, centerRow, wait);
  setDelayMatchType(delayMatchType);
  this->fishPieces = fishPieces;
  this->effectPieces = effectPieces;
}

void FishWithNormalEffectMatchDelay::reset() {
  MatchEffectDelay::reset();
  setDelayMatchType(DelayMatch_None);
  fishPieces = nullptr;
  effectPieces = nullptr;
}

}  // namespace MatchThree
