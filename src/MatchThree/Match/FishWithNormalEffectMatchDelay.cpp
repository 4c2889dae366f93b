/*
 * Prepares and clears the pooled record of a fish combined with another special. setData picks the
 * first wait from the combination's kind and keeps each piece both as a pointer and as an id.
 */
#include "MatchThree/Match/FishWithNormalEffectMatchDelay.h"

#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/Pieces.h"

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
  // The constructor passes no kind, so each use has to stamp its own.
  setDelayMatchType(delayMatchType);
  this->fishPieces = fishPieces;
  this->effectPieces = effectPieces;
  // A null piece gets id 0, the same value reset leaves.
  fishPiecesID = fishPieces != nullptr ? fishPieces->ObjUUID() : 0;
  effectPiecesID = effectPieces != nullptr ? effectPieces->ObjUUID() : 0;
}

void FishWithNormalEffectMatchDelay::reset() {
  MatchEffectDelay::reset();
  setDelayMatchType(DelayMatch_None);
  fishPieces = nullptr;
  effectPieces = nullptr;
  fishPiecesID = effectPiecesID = 0;
  // setData does not write this field, so only this line drops the previous partner's value.
  carryMixType = FishMix_None;
}

}  // namespace MatchThree
