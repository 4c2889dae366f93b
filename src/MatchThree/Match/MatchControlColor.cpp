// The colour special's firing, its combination with a line, bomb or fish, and the handlers of both.
#include <algorithm>

#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Match/MatchHandlerColor.h"
#include "MatchThree/Match/MatchHandlerColorV2.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

void MatchControl::makeColorHandlers() {
  if (MatchConfig::Cof_ColorMatchModel == 1) {
    matchHandlerColorWithNormal = std::make_unique<MatchHandlerColorWithNormal>(level, this);
    matchHandlerColorWithEffect = std::make_unique<MatchHandlerColorWithEffect>(level, this);
  } else {
    matchHandlerColorWithNormal = std::make_unique<MatchHandlerColorWithNormalV2>(level, this);
    matchHandlerColorWithEffect = std::make_unique<MatchHandlerColorWithEffectV2>(level, this);
  }
}

void MatchControl::fireColorPieces(Pieces* colorPieces) {
  if (colorPieces == nullptr) return;
  const PiecesType joinType = colorPieces->ColorMatchJoinType;
  // The swap's colour and lock serve one firing: a special that stays on the board and fires again was hit.
  colorPieces->ColorMatchJoinType = PiecesType_None;
  if (joinType == PiecesType_None) level->increaseGlobalSwapLock();
  matchHandlerColorWithNormal->effectColorPiecesMatch(colorPieces, joinType);
}

void MatchControl::combineColorWithEffect(Pieces* colorPieces, Pieces* otherPieces, PiecesType aimPiecesType,
                                          Pieces* dragPieces) {
  matchHandlerColorWithEffect->swapEffectColorWithEffectMatch(colorPieces, otherPieces, aimPiecesType,
                                                              dragPieces);
}

void MatchControl::releaseUnfiredColorSwap(Pieces* colorPieces) {
  // Fired now, or fired already by another hit while the swap was in flight (that firing used the lock).
  if (colorPieces == nullptr || !colorPieces->isMatchStateNone()) return;
  if (std::find(effectPiecesMatchRecordList.begin(), effectPiecesMatchRecordList.end(), colorPieces) !=
      effectPiecesMatchRecordList.end()) {
    return;
  }
  const PiecesType aim = colorPieces->ColorMatchJoinType;
  if (aim == PiecesType_None) return;
  colorPieces->ColorMatchJoinType = PiecesType_None;
  level->unlockPiecesTypeBeColorAim(aim);
  if (MatchConfig::Cof_ColorMatchModel == 1) decreaseNormalChainMatchLock(aim);
  level->decreaseGlobalSwapLock();
}

}  // namespace MatchThree
