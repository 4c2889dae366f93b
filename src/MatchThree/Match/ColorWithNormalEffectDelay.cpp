#include "MatchThree/Match/ColorWithNormalEffectDelay.h"

#include "MatchThree/Model/MatchConfig.h"

namespace MatchThree {

void ColorWithNormalEffectDelay::setData(EffectSwapEnum effectSwapType, uint64_t colorPiecesID,
                                         PiecesType aimPiecesType) {
  MatchEffectDelay::setData(-1, -1, MatchConfig::Cof_EffectColorWithEffectWaitTime_1);
  EffectSwapType = effectSwapType;
  ColorPiecesID = colorPiecesID;
  addAimPiecesType(aimPiecesType);
}

void ColorWithNormalEffectDelay::reset() {
  MatchEffectDelay::reset();
  effectPieces = nullptr;
  EffectSwapType = EffectSwap_None;
  ColorPiecesID = 0;
  piecesRecrodList.clear();
  piecesRecordIdList.clear();
  recordTargetPiecesList.clear();
  recordJoinedNotChangeIdList.clear();
  resetAim();
}

}  // namespace MatchThree
