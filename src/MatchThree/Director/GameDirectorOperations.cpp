// The player's moves, the autoplay move, boosters, continuing after a loss and the presentation's
// callbacks (fish timings among them) of GameDirector.

#include "MatchThree/Director/AutoPlayAiControl.h"
#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/MoveLineTipsControl.h"
#include "MatchThree/Director/OverSizeChessboardControl.h"
#include "MatchThree/Director/PiecesOperateControl.h"
#include "MatchThree/Director/ProfitItemControl.h"
#include "MatchThree/Director/PropHintControl.h"
#include "MatchThree/Director/StepClearControl.h"
#include "MatchThree/Director/SwapTipsControl.h"
#include "MatchThree/Elements/DrillControl.h"
#include "MatchThree/Elements/ItemCurtainControl.h"
#include "MatchThree/Elements/ItemSpreadControl.h"
#include "MatchThree/Elements/TreasureMapControl.h"
#include "MatchThree/Match/EliminatePropUseControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchItem.h"
#include "MatchThree/Model/Pieces.h"
#include "MatchThree/Model/WrapMath.h"

namespace MatchThree {

// The false marks an ordinary swap; useForceSwapItem takes the same route with true. No state is
// tested here, so the control's own answer decides whether the swap starts.
bool GameDirector::trySwapPieces(int32_t fromColumn, int32_t fromRow, int32_t toColumn, int32_t toRow) {
  OperationScope scope(*this);
  return _piecesOperateControl->trySwapPieces(fromColumn, fromRow, toColumn, toRow, false);
}

bool GameDirector::tryClickEffectPiecesMatch(int32_t column, int32_t row) {
  OperationScope scope(*this);
  return _piecesOperateControl->tryClickEffectPiecesMatch(column, row);
}

// A duration that arrives while there is no match control is dropped, not kept for later.
void GameDirector::setFishFlyWaitTime(uint64_t uuid, float duration) {
  if (_matchControler != nullptr) _matchControler->setFishFlyWaitTime(uuid, duration);
}

void GameDirector::setFishChangeGoalWaitTime(uint64_t uuid, float duration) {
  if (_matchControler != nullptr) _matchControler->setFishChangeGoalWaitTime(uuid, duration);
}

// Plays one move for the player. It asks the AI control for an operation and sends it down the
// same two routes as a real tap or swap, so the rules applied are the ones a player meets.
// OperationScope is opened here and again inside trySwapPieces, so it has to tolerate nesting on
// one director.
void GameDirector::operateWithAI() {
  OperationScope scope(*this);
  if (!_piecesOperateControl->isCurrrentSwapPiecesEnable()) return;
  // Built on the first autoplay move and kept for later ones. It is handed the level pool's raw
  // pointer, so a pool that replaces this one needs a new AI control too.
  if (!_autoPlayAiControl)
    _autoPlayAiControl = std::make_unique<AutoPlayAiControl>(_level.get(), _missionControl);
  const OperateInfoStr operate = _autoPlayAiControl->getCommendOperate();
  // No possible swap: nothing to play (a settled turn shuffles the board before it waits for one).
  if (operate.startColumn < 0) return;
  // A double-click move is described by its start cell alone; the end cell is read only for a
  // swap.
  if (operate.douleClickMatch) {
    _piecesOperateControl->tryClickEffectPiecesMatch(operate.startColumn, operate.startRow);
  } else {
    trySwapPieces(operate.startColumn, operate.startRow, operate.endColumn, operate.endRow);
  }
}

void GameDirector::useForceSwapItem(int32_t fromColumn, int32_t fromRow, int32_t toColumn, int32_t toRow) {
  OperationScope scope(*this);
  // Outside WaitSwap the call ends silently. The caller gets no result to tell it that the swap
  // was refused, so it has to test the state itself before it charges for the item.
  if (m_MatchState != GameState_WaitSwap) return;
  _piecesOperateControl->trySwapPieces(fromColumn, fromRow, toColumn, toRow, true);
}

// Forwards with no null test, unlike the fish timings above, so the match control must exist
// before this or the next four methods are called.
MatchSwap* GameDirector::randomSwapOnce() { return _matchControler->randomSwapOnce(); }

MatchSwap* GameDirector::randomSwapOnceAI() { return _matchControler->randomSwapOnceAI(); }

MatchSwap* GameDirector::fixedMatchSwap(int32_t columnA, int32_t rowA, int32_t columnB, int32_t rowB) const {
  return _matchControler->fixedMatchSwap(columnA, rowA, columnB, rowB);
}

// Hands on a reference, not a copy: a caller that wants to keep the swaps past the next detection
// should copy them, and one that edits the list edits what the control returned.
std::vector<MatchSwap*>& GameDirector::getAllSwapEnableData() {
  return _matchControler->getAllSwapEnableData();
}

std::vector<MatchChain*>& GameDirector::getMatchChainOfSwap(MatchSwap* swap) {
  return _matchControler->getMatchChainOfSwap(swap);
}

// ---- hints and tips ----

int32_t GameDirector::findPosToCompleteMission() { return _propHintControl->findPosToCompleteMission(); }

void GameDirector::getSwapMatchInfoMsg() {
  OperationScope scope(*this);
  _swapTipsControl->handleMatchChainTips();
}

void GameDirector::startMoveLineTips() {
  OperationScope scope(*this);
  _moveLineTipsControl->startMoveLineTips();
}

bool GameDirector::isMoveWithMultiDirection() { return _moveLineTipsControl->getNeedMoveLineTips(); }

// ---- boosters used on the board ----

namespace {

// The common pattern of the cell and line boosters: refused outside WaitSwap or on a target that fails
// its test, otherwise announced, then the wait with Matching queued, then the target stored.
template <class Use>
void useBoardBooster(GameDirector& director, bool accepted, float wait, Use use) {
  // The caller works out accepted before this call, so a refusal leaves no trace: no message, no
  // state change, no stored target.
  if (director.MatchState() != GameState_WaitSwap || !accepted) return;
  // Goes out while the state is still WaitSwap, ahead of the change that the next line makes.
  MsgFactory::NewMsgChessBoardWillChange()->Post();
  // The tick counts the wait down. With a wait of 0.5 and ticks of 0.2 the rest is 0.3, then 0.1,
  // then below zero, so the third tick enters Matching and the fourth is the first to update the
  // controls. The null handler also drops any continuation left from an earlier delay.
  director.intoDelayToNextState(GameState_Matching, wait, nullptr);
  // Runs before this function returns, so the lambdas may capture the caller's locals by
  // reference. The controls are not updated during the wait, so a target stored now is in place
  // well before the first Matching tick.
  use();
}

}  // namespace

// Judges the target only, not the game state. It can answer true while pieces are still moving;
// the WaitSwap test is made in useBoardBooster when the booster is really used. The four checks
// below work the same way.
bool GameDirector::checkUseHammerEnable(int32_t column, int32_t row) const {
  return _matchControler->getEliminatePropUseControl()->checkHammerEnableAtColumnRow(column, row);
}

bool GameDirector::checkUseCrossMatchEnable(int32_t column, int32_t row) const {
  return _matchControler->getEliminatePropUseControl()->checkCrossMatchEnableAtColumnRow(column, row);
}

bool GameDirector::checkBombPropEnableAtColumnRow(int32_t column, int32_t row) const {
  return _matchControler->getEliminatePropUseControl()->checkBombPropEnableAtColumnRow(column, row);
}

bool GameDirector::checkUseHorPropEnableAtRow(int32_t row) const {
  return _matchControler->getEliminatePropUseControl()->checkHorPropEnalbeAtRow(row);
}

bool GameDirector::checkUseVerPropEnableAtColumn(int32_t column) const {
  return _matchControler->getEliminatePropUseControl()->checkVerPropEnalbeAtColumn(column);
}

// Uses the same check the presentation can ask beforehand, so a cell offered as a target and a
// cell accepted here follow one rule. The other cell and line boosters are built alike and differ
// in their check, wait time and strike.
void GameDirector::useHammerItem(int32_t column, int32_t row) {
  OperationScope scope(*this);
  EliminatePropUseControl* props = _matchControler->getEliminatePropUseControl();
  useBoardBooster(*this, checkUseHammerEnable(column, row), MatchConfig::Cof_UsePropSingleMatchWaitTime,
                  [&]() { props->useHammerMatchAtColumnRow(column, row); });
}

void GameDirector::useCrossMatchItem(int32_t column, int32_t row) {
  OperationScope scope(*this);
  EliminatePropUseControl* props = _matchControler->getEliminatePropUseControl();
  useBoardBooster(*this, checkUseCrossMatchEnable(column, row), MatchConfig::Cof_UsePropCrossMatchWaitTime,
                  [&]() { props->useCrossMatchAtColumnRow(column, row); });
}

void GameDirector::useBombPropAtColumnRow(int32_t column, int32_t row) {
  OperationScope scope(*this);
  EliminatePropUseControl* props = _matchControler->getEliminatePropUseControl();
  useBoardBooster(*this, checkBombPropEnableAtColumnRow(column, row),
                  MatchConfig::Cof_UsePropBombMatchWaitTime,
                  [&]() { props->useBombPropAtColumnRow(column, row); });
}

void GameDirector::useHorPropAtRow(int32_t row) {
  OperationScope scope(*this);
  EliminatePropUseControl* props = _matchControler->getEliminatePropUseControl();
  useBoardBooster(*this, checkUseHorPropEnableAtRow(row), MatchConfig::Cof_UsePropHorMatchWaitTime,
                  [&]() { props->useHorPropAtRow(row); });
}

// The direction has no part in whether the column is accepted; it is only passed on to the strike.
void GameDirector::useVerPropAtColumn(int32_t column, bool upward) {
  OperationScope scope(*this);
  EliminatePropUseControl* props = _matchControler->getEliminatePropUseControl();
  useBoardBooster(*this, checkUseVerPropEnableAtColumn(column), MatchConfig::Cof_UsePropVerMatchWaitTime,
                  [&]() { props->useVerPropAtColumn(column, upward); });
}

std::optional<std::vector<CoordinateInt>> GameDirector::useRandomMatchProp() {
  OperationScope scope(*this);
  // The nullopt returned here means that nothing was announced and the state was left alone.
  if (m_MatchState != GameState_WaitSwap) return std::nullopt;
  MsgFactory::NewMsgChessBoardWillChange()->Post();
  // No wait: the strikes carry their own.
  setMatchState(GameState_Matching);
  // Runs after the state change, and entering Matching has already cleared the swap tips' data, so
  // no old tip is left standing when the strikes are chosen.
  return _matchControler->getEliminatePropUseControl()->useRandomMatchProp();
}

// Finds the piece a hammer blow on this cell would land on. Null covers several cases: the hammer
// is refused, there is no cell, there is no piece, or another item in the cell takes the blow.
Pieces* GameDirector::checkHammerItemMatchPieces(int32_t column, int32_t row) const {
  if (!checkUseHammerEnable(column, row)) return nullptr;
  MatchItem* cell = _level->getMatchItemSafe(column, row);
  if (cell == nullptr) return nullptr;
  Pieces* pieces = _level->getPieces(column, row);
  // An item of the cell that takes the hit itself (a cover, a blocker) keeps the piece from it; the piece
  // itself taking it is what the hammer is for.
  for (ItemBase* item : cell->commonOrderItemList) {
    // The piece is itself skipped in this walk, since its own need for the hit must not count
    // against it. One other item that wants the hammer is enough to answer null.
    if (item != nullptr && item != pieces && item->itemNeedEffectMatch(MatchType_PropHammer)) return nullptr;
  }
  return pieces;
}

// The shuffle a player asks for. If it fails the state stays WaitSwap and play goes on, whereas a
// failed shuffle in tryChessBoardShuffle ends the level.
void GameDirector::useShuffleItem() {
  OperationScope scope(*this);
  if (m_MatchState != GameState_WaitSwap) return;
  MsgFactory::NewMsgChessBoardWillChange()->Post();
  // Borrowed from the level's pool and given back at the end on both paths; an early return added
  // in between would have to give it back as well.
  std::vector<Pieces*>* list = _level->spawnPiecesList();
  if (_matchControler->shuffle(*list, true)) {
    intoDelayToNextState(GameState_Matching, MatchConfig::Cof_UseItemShuffleWaitTime, nullptr);
    // The message carries the list by pointer, so it must be posted before the list goes back to
    // the pool.
    MsgFactory::NewMsgShuffle(list, true)->Post();
  }
  _level->despawnPiecesList(list);
}

// Only switches the flag on, and does so in any state, because no board change or wait goes with
// it. setSuperLightBall can also switch its flag off.
void GameDirector::useDoubleFishProp() { _level->DoubleAmountFish = true; }

void GameDirector::setSuperLightBall(bool value) { _level->IsSuperLightBall = value; }

// ---- boosters placed into the board ----

void GameDirector::useProfitItem(const ProfitItemList& profitItemList, bool needPutInAtOnce,
                                 const std::string& putInfoName) {
  OperationScope scope(*this);
  // The items are queued before the put-in is tried, so the attempt on the next line can already
  // place them.
  _profitItemControl->addProfitItem(profitItemList, needPutInAtOnce, putInfoName);
  // True means the board was changed and has to be matched and settled again. Items still waiting
  // get another try the next time the state enters WaitSwap, where setMatchState makes the same
  // call.
  if (_profitItemControl->handleProfitItemPutIn()) setMatchState(GameState_Matching);
}

void GameDirector::useProfitItemFixedPosList(const ProfitItemList& profitItemList,
                                             const std::vector<CoordinateInt>* fixedPosList,
                                             bool needPutInAtOnce, const std::string& putInfoName) {
  OperationScope scope(*this);
  // The positions must be stored first, because useProfitItem may place the items before it
  // returns and would then choose cells without them.
  _profitItemControl->addFixedPutInPosList(fixedPosList);
  useProfitItem(profitItemList, needPutInAtOnce, putInfoName);
}

// Stores positions without placing anything; they wait for a later put-in.
void GameDirector::addProfieItemFixedPos(const std::vector<CoordinateInt>* fixedPosList) {
  _profitItemControl->addFixedPutInPosList(fixedPosList);
}

void GameDirector::addDisableProfitItemPos(int32_t column, int32_t row) {
  _profitItemControl->addDisablePutInPos(column, row);
}

void GameDirector::addDisableProfitItemPosList(const std::vector<CoordinateInt>* disablePosList) {
  _profitItemControl->addDisablePutInPosList(disablePosList);
}

void GameDirector::clearDisableProfitItemPos() { _profitItemControl->clearDisablePutInPos(); }

void GameDirector::setPutInProfitItemWaitTime(float waitTime) {
  OperationScope scope(*this);
  _profitItemControl->setPutInProfitItemWaitTime(waitTime);
}

// Outside WaitSwap the answer is 0 without asking the control, so a 0 can mean "not now" as well
// as "no room".
int32_t GameDirector::getCouldChangeToEffectPiecesCount() const {
  return m_MatchState == GameState_WaitSwap ? _profitItemControl->getPutInProfitItemEnableCount() : 0;
}

// ---- continuing after a loss ----

void GameDirector::reborn(const ProfitItemList& profitItemList) {
  OperationScope scope(*this);
  // Set when the missions can no longer be met or a shuffle failed. More items, steps or time
  // would not help then, so all three ways to continue do nothing.
  if (missionImpossible) return;
  // The level is reopened before the items are handed over. When this is called by a receiver of
  // the game-over message, matchGameLoop sees that the state has moved on and does not reset it to
  // None.
  setMatchState(GameState_WaitSwap);
  useProfitItem(profitItemList, false, "");
}

void GameDirector::increaseStepToContinue(int32_t step) {
  OperationScope scope(*this);
  if (missionImpossible) return;
  // The steps are added before the state changes, so whoever hears of WaitSwap already finds the
  // new count.
  increaseStep(step);
  setMatchState(GameState_WaitSwap);
}

void GameDirector::increaseTimeToContinue(int32_t time) {
  OperationScope scope(*this);
  if (missionImpossible) return;
  // The time goes on first, because in WaitSwap the tick ends a timed level once checkLimitOver
  // holds.
  increaseTime(time);
  setMatchState(GameState_WaitSwap);
}

// Rebuilds the guarded value from a plain sum. The sum wraps on overflow, so 2147483647 plus 1
// gives -2147483648 and not undefined behaviour.
void GameDirector::increaseStep(int32_t step) {
  _level->RemainStep = Zorvin::SafeInt(wrapAdd(_level->RemainStep.GetValue(), step));
}

void GameDirector::increaseTime(int32_t time) {
  _level->RemainTime = Zorvin::SafeFloat(_level->RemainTime.GetValue() + static_cast<float>(time));
}

// ---- durations fed back by the presentation ----

void GameDirector::setSpreadFlyDuration(uint64_t itemId, float durationTime) {
  OperationScope scope(*this);
  // The id does not say which control owns the item, so they are asked in turn until one answers
  // true. The size is read again on each pass, so the list may grow during a call.
  for (size_t i = 0; i < spreadControlList.size(); ++i) {
    if (spreadControlList[i] != nullptr && spreadControlList[i]->setSpreadFlyDuration(itemId, durationTime))
      return;
  }
}

// The same search as setSpreadFlyDuration: the first control that knows the item ends it, and an
// unknown id has no effect.
void GameDirector::manualSpreadReach(uint64_t itemId) {
  OperationScope scope(*this);
  for (size_t i = 0; i < spreadControlList.size(); ++i) {
    if (spreadControlList[i] != nullptr && spreadControlList[i]->manualSpreadReach(itemId)) return;
  }
}

// A level without a curtain control ignores the call; the treasure map and drill callbacks below
// do the same for theirs.
void GameDirector::completeCurtainDestroy(uint64_t curtainId) {
  OperationScope scope(*this);
  if (_itemCurtainControl != nullptr) _itemCurtainControl->completeCurtainDestroy(curtainId);
}

void GameDirector::completeTreasureMapDestroy(uint64_t treasureMapId) {
  OperationScope scope(*this);
  if (_treasureMapControl != nullptr) _treasureMapControl->completeTreasureMapDestroy(treasureMapId);
}

void GameDirector::drillStartStrike(uint64_t drillID) {
  OperationScope scope(*this);
  if (_drillControl != nullptr) _drillControl->drillStartStrike(drillID);
}

// ---- step clearing settings ----

void GameDirector::setStepFixedChangeToFly(bool value) { _stepClearControl->setFixedChangeWithFish(value); }

void GameDirector::setStepFixedChangeToLine(bool value) { _stepClearControl->setFixedChangeWithLine(value); }

void GameDirector::setStepChangeFirstPiecesType(PiecesType type) {
  _stepClearControl->setFirstSelectPiecesType(type);
}

// ---- calls from the matching and element parts ----

void GameDirector::addMissionTargetNum(MissionTypeEnum eleType, int32_t count) {
  // Changes a target only if the level already lists it; an unlisted type is not added. With a
  // target of 10 and a count of 3 it becomes 13.
  if (int32_t* target = _level->missionTargetList.tryGet(eleType)) *target = wrapAdd(*target, count);
  // Told even when the level has no such target, so that its own zone targets can follow.
  if (_overSizeChessboardControl != nullptr) _overSizeChessboardControl->addMissionTargetNum(eleType, count);
}

}  // namespace MatchThree
