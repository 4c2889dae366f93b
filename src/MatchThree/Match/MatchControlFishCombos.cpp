// A fish swapped with a line, a fish or a bomb: after a pause both pieces go, and fish carrying the
// partner's effect fly out of the swap's centre while the centre's neighbours are hit.
#include "MatchThree/Match/FishRoundMatchDelay.h"
#include "MatchThree/Match/FishWithNormalEffectMatchDelay.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchUUIDCreator.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

namespace {

struct FishCombination {
  EffectSwapEnum swapType;
  MissionTypeEnum mission;
  FishMixType roundMix;  // the round of a fish with a fish takes the diagonals
};

FishCombination combinationOf(DelayMatchTypeEnum delayMatchType) {
  switch (delayMatchType) {
    case DelayMatch_FishWithFish:
      return {EffectSwap_FishWithFish, Mission_SwapFishFish, FishMix_FishFish};
    case DelayMatch_FishWithBomb:
      return {EffectSwap_FishWithBomb, Mission_SwapFishBomb, FishMix_Bomb};
    default:
      return {EffectSwap_FishWithLine, Mission_SwapFishHorVer, FishMix_LineVertical};
  }
}

void postCombinationStep(DelayMatchTypeEnum delayMatchType, Pieces* first, Pieces* second, int32_t step) {
  switch (delayMatchType) {
    case DelayMatch_FishWithFish:
      MsgFactory::NewMsgFishWithFishMatch(first, second, step)->Post();
      break;
    case DelayMatch_FishWithBomb:
      MsgFactory::NewMsgFishWithBombMatch(first, second, step)->Post();
      break;
    default:
      MsgFactory::NewMsgFishWithLineMatch(first, second, step)->Post();
      break;
  }
}

FishFlyInfo newFlight(FishMixType mix, int32_t column, int32_t row, uint64_t sourceID) {
  FishFlyInfo flight(mix, column, row);
  flight.uuid = MatchUUIDCreator::getInstance().getUUID();
  flight.sourceElementId = sourceID;
  return flight;
}

}  // namespace

void MatchControl::swap_effectFishWithHorVerMatch(Pieces* finshPieces, Pieces* linePieces,
                                                  Pieces* centerPieces) {
  startFishCombination(DelayMatch_FishWithLine, finshPieces, linePieces, centerPieces);
}

void MatchControl::swap_effectFishWithFishMatch(Pieces* finshPiecesA, Pieces* finshPiecesB,
                                                Pieces* centerPieces) {
  startFishCombination(DelayMatch_FishWithFish, finshPiecesA, finshPiecesB, centerPieces);
}

void MatchControl::swap_effectFishWithBombMatch(Pieces* fishPieces, Pieces* bombPieces,
                                                Pieces* centerPieces) {
  startFishCombination(DelayMatch_FishWithBomb, fishPieces, bombPieces, centerPieces);
}

void MatchControl::startFishCombination(DelayMatchTypeEnum delayMatchType, Pieces* first, Pieces* second,
                                        Pieces* centerPieces) {
  if (first == nullptr || second == nullptr || centerPieces == nullptr) return;
  const FishCombination kind = combinationOf(delayMatchType);
  startSwapCombination(kind.swapType, kind.mission, first, second, false);
  // Both wait idle until the record fires: neither may be swapped or tapped meanwhile.
  first->increaseSwapLock();
  second->increaseSwapLock();
  auto* record = increaseDelayMatch<FishWithNormalEffectMatchDelay>();
  record->setData(delayMatchType, first, second, centerPieces->Column, centerPieces->Row);
  if (delayMatchType == DelayMatch_FishWithLine) {
    record->carryMixType =
        second->EffectType == PiecesEffect_Vertical ? FishMix_LineVertical : FishMix_LineHorizontal;
  } else {
    record->carryMixType = kind.roundMix;
  }
  postCombinationStep(delayMatchType, first, second, 1);
}

void MatchControl::handleFishWithLineDelayMatch(FishWithNormalEffectMatchDelay* matchDelay, float dTime) {
  fireFishCombination(matchDelay, dTime);
}

void MatchControl::handleFishWithFishDelayMatch(FishWithNormalEffectMatchDelay* matchDelay, float dTime) {
  fireFishCombination(matchDelay, dTime);
}

void MatchControl::handleFishWithBombDelayMatch(FishWithNormalEffectMatchDelay* matchDelay, float dTime) {
  fireFishCombination(matchDelay, dTime);
}

void MatchControl::fireFishCombination(FishWithNormalEffectMatchDelay* matchDelay, float dTime) {
  matchDelay->DelayTime -= dTime;
  if (matchDelay->DelayTime > 0.0f) return;
  const DelayMatchTypeEnum type = matchDelay->DelayMatchType();
  const FishCombination kind = combinationOf(type);
  // Looked up by id: a piece that left during the pause (another effect took it) is not mistaken for the
  // piece that took its place in the pool.
  Pieces* first = level->getPiecesWithID(matchDelay->fishPiecesID);
  Pieces* second = level->getPiecesWithID(matchDelay->effectPiecesID);
  MatchInfoDef hit(MatchType_SwapEffect);
  hit.effectSwapType = kind.swapType;
  for (Pieces* pieces : {first, second}) {
    if (pieces == nullptr) continue;
    tryMakePiecesMatch(pieces, hit);
    pieces->MatchProcessTime = 0.01f;
    // The wait's lock; one that stays (a cover took the hit, or it only lost a level) may move again.
    pieces->decreaseSwapLock();
  }
  postCombinationStep(type, first, second, 2);

  const int32_t column = matchDelay->OriginalColumn;
  const int32_t row = matchDelay->OriginalRow;
  const bool doubleFish = level->DoubleAmountFish;
  fishFlyInfoList.clear();
  if (type == DelayMatch_FishWithFish) {
    const int32_t count = doubleFish ? 5 : 3;
    for (int32_t i = 0; i < count; ++i) {
      const uint64_t source = i == 0 ? matchDelay->fishPiecesID : i == 1 ? matchDelay->effectPiecesID : 0;
      fishFlyInfoList.push_back(newFlight(FishMix_FishFish, column, row, source));
    }
  } else {
    fishFlyInfoList.push_back(newFlight(matchDelay->carryMixType, column, row, matchDelay->fishPiecesID));
    if (doubleFish) fishFlyInfoList.push_back(newFlight(FishMix_None, column, row, 0));
  }
  FishRoundMatchDelay* round = fishRoundMatch(column, row, kind.roundMix);
  strikeFishFly(fishFlyInfoList, round);
  matchDelay->MatchComplete = true;
}

}  // namespace MatchThree
