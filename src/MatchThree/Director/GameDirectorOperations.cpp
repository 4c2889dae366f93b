// The player's moves, the autoplay move and the presentation's fish timings of GameDirector.

#include "MatchThree/Director/AutoPlayAiControl.h"
#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/PiecesOperateControl.h"
#include "MatchThree/Match/MatchControl.h"

namespace MatchThree {

bool GameDirector::trySwapPieces(int32_t fromColumn, int32_t fromRow, int32_t toColumn, int32_t toRow) {
  OperationScope scope(*this);
  return _piecesOperateControl->trySwapPieces(fromColumn, fromRow, toColumn, toRow, false);
}

bool GameDirector::tryClickEffectPiecesMatch(int32_t column, int32_t row) {
  OperationScope scope(*this);
  return _piecesOperateControl->tryClickEffectPiecesMatch(column, row);
}

void GameDirector::setFishFlyWaitTime(uint64_t uuid, float duration) {
  if (_matchControler != nullptr) _matchControler->setFishFlyWaitTime(uuid, duration);
}

void GameDirector::setFishChangeGoalWaitTime(uint64_t uuid, float duration) {
  if (_matchControler != nullptr) _matchControler->setFishChangeGoalWaitTime(uuid, duration);
}

void GameDirector::operateWithAI() {
  OperationScope scope(*this);
  if (!_piecesOperateControl->isCurrrentSwapPiecesEnable()) return;
  if (!_autoPlayAiControl)
    _autoPlayAiControl = std::make_unique<AutoPlayAiControl>(_level.get(), _missionControl);
  const OperateInfoStr operate = _autoPlayAiControl->getCommendOperate();
  // No possible swap: nothing to play (a settled turn shuffles the board before it waits for one).
  if (operate.startColumn < 0) return;
  if (operate.douleClickMatch) {
    _piecesOperateControl->tryClickEffectPiecesMatch(operate.startColumn, operate.startRow);
  } else {
    trySwapPieces(operate.startColumn, operate.startRow, operate.endColumn, operate.endRow);
  }
}

}  // namespace MatchThree
