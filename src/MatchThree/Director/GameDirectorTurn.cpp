// Turn settlement, the use of a step, and the end of a level: the all-complete pause, the end-of-level
// show, its skip and the result.

#include <algorithm>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/OverSizeChessboardControl.h"
#include "MatchThree/Director/PiecesOperateControl.h"
#include "MatchThree/Director/ProfitItemControl.h"
#include "MatchThree/Director/SkillManager.h"
#include "MatchThree/Director/StepClearControl.h"
#include "MatchThree/Elements/BearBottomIceControl.h"
#include "MatchThree/Elements/BearInHoneyControl.h"
#include "MatchThree/Elements/CollectPiecesControl.h"
#include "MatchThree/Elements/DrillControl.h"
#include "MatchThree/Elements/EggControl.h"
#include "MatchThree/Elements/ItemControl.h"
#include "MatchThree/Elements/ItemCurtainControl.h"
#include "MatchThree/Elements/JellyBombControl.h"
#include "MatchThree/Elements/JellyCakeControl.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

namespace {
// Short enough that a tick of 0.016 ends it at once; its use is to send the settle check round
// again through DelayToNext.
constexpr float kFocusChangePause = 0.01f;
}

// ---- steps ----

void GameDirector::consumeStep() {
  // The level takes the step before the controls hear of it, so their reactions work with the
  // level as it is after the step.
  _level->consumeStep();
  forEachControl([](BaseControl* control) { control->happenConsumeStep(); });
  // Opens the parts of checkHandleElementFunction that run only in a turn that cost a step;
  // completeCurrentTurn clears it.
  haveConsumeStepThisTurn = true;
}

void GameDirector::updatePiecesMoveComplete() { _collectPiecesControl->checkCollect(); }

// A forced swap costs no step. Because consumeStep is skipped as a whole, the controls are not
// told either, and the step-bound element functions stay closed unless something else used a step
// this turn.
void GameDirector::operatePiecesStrikeMatch(bool forceSwap) {
  if (!forceSwap) consumeStep();
  // Only a waiting board is started; in other states the match joins what is already running.
  if (m_MatchState == GameState_WaitSwap) setMatchState(GameState_Matching);
}

bool GameDirector::isNeedPutInProfitItem() const {
  return _profitItemControl != nullptr && _profitItemControl->isNeedPutInProfitItem();
}

// Skills stop collecting once the missions are complete, while the curtain and drill controls
// still receive the chain. The check made here may itself be the one that records completion, in
// the middle of a turn.
void GameDirector::completeMatchCollectPiecesWithChain(MatchChain* chain) {
  if (chain == nullptr) return;
  if (!checkAllMissionComplete() && _skillControler != nullptr)
    _skillControler->completePiecesCollectWithChain(chain);
  if (_itemCurtainControl != nullptr) _itemCurtainControl->completePiecesCollectWithChain(chain);
  if (_drillControl != nullptr) _drillControl->completePiecesCollectWithChain(chain);
}

// The rules of the chain version, applied to a single piece.
void GameDirector::completeMatchCollectPieces(Pieces* pieces) {
  if (pieces == nullptr) return;
  if (!checkAllMissionComplete() && _skillControler != nullptr)
    _skillControler->completePiecesCollect(pieces);
  if (_itemCurtainControl != nullptr) _itemCurtainControl->completePiecesCollect(pieces);
  if (_drillControl != nullptr) _drillControl->completePiecesCollect(pieces);
}

// ---- missions ----

bool GameDirector::checkAllMissionComplete() {
  // Completion is latched: once reached it stays, even if addMissionTargetNum raises a target
  // afterwards.
  if (allMissionHadComplete) return true;
  MatchDataPool* level = _level.get();
  bool complete = false;
  // A coin level is complete when its steps are used up, so running out is its success and not a
  // loss. A level without targets goes by score: with a one-star score of 1000, 999 is not enough
  // and 1000 is. Other levels go by their missions.
  if (level->CoinLevel) {
    complete = level->RemainStep.GetValue() == 0;
  } else if (level->missionTargetList.empty()) {
    complete = level->CurrentScore.GetValue() >= level->OneStarScore.GetValue();
  } else {
    complete = level->checkMissionComplete();
  }
  allMissionHadComplete = complete;
  return complete;
}

bool GameDirector::checkCompleteMissionPossible() {
  if (_level->checkMissionPossible()) return true;
  setMatchState(GameState_GameOver);
  // Closes reborn, increaseStepToContinue and increaseTimeToContinue, which return at once while
  // it is set.
  missionImpossible = true;
  return false;
}

// Ends the level without setting missionImpossible, so the player may still continue with more
// steps or time.
bool GameDirector::checkStepOrTimeUseUp() {
  if (!_level->checkLimitOver()) return false;
  setMatchState(GameState_GameOver);
  return true;
}

bool GameDirector::checkCompleteButOneStarScore() const {
  const MatchDataPool* level = _level.get();
  if (level->missionProgressList.empty()) return false;
  for (const auto& [mission, progress] : level->missionProgressList) {
    const int32_t* target = level->missionTargetList.tryGet(mission);
    // Progress on a type that has no target is passed over and cannot hold the answer back.
    if (target != nullptr && progress < *target) return false;
  }
  return level->CurrentScore.GetValue() < level->OneStarScore.GetValue();
}

// ---- the settle check ----

void GameDirector::handleAfterMatchRunning() {
  // Brings the completion flag up to date first, since the branches below read it directly.
  checkAllMissionComplete();
  // Not settled yet: the state stays Matching and the next tick tries again. Most later steps that
  // start something also lead back to Matching, and then this whole sequence runs again from the
  // top.
  if (!checkMatchComplete()) return;
  if (triggerAfterHandleComplete()) return;
  if (checkHandleElementFunction()) return;

  if (_overSizeChessboardControl != nullptr && _overSizeChessboardControl->isWillChangeFocus()) {
    if (checkHandleElementWhenCompleteMissionOrBeforeChangeFocus()) return;
    // Queued before the focus moves. For wall sub-zones no pause is queued here.
    if (!_level->IsWallSubZone) intoDelayToNextState(GameState_Matching, kFocusChangePause, nullptr);
    _overSizeChessboardControl->checkMoveChessboardFocus();
    return;
  }
  if (allMissionHadComplete && checkHandleElementWhenCompleteMissionOrBeforeChangeFocus()) return;

  if (checkHandleSkill()) return;
  // With the missions complete no swap is needed, so the search for one is skipped and the board
  // is not shuffled.
  if (!allMissionHadComplete && !checkExistCouldSwaps()) {
    tryChessBoardShuffle();
    return;
  }
  // Once the end-of-level show has begun, a settled board returns to it and does not start another
  // turn.
  if (sectionForShowTime != 0) {
    intoShowTime();
    return;
  }
  // Resets the turn's flags before the outcome is decided, so a level continued after a loss also
  // begins its next turn clean.
  completeCurrentTurn();
  if (allMissionHadComplete) {
    // The tick enters AllComplete first and then runs the handler. It has just set stateKeepTime
    // to 0, and the handler puts the real display time in before the next tick counts.
    intoDelayToNextState(GameState_AllComplete, MatchConfig::Cof_Time_DelayIntoAllComplete,
                         [this]() { intoMissionAllComplete(); });
    return;
  }
  // Asked before the limit: if both apply, the level must end as one that cannot be continued.
  if (!checkCompleteMissionPossible()) return;
  if (checkStepOrTimeUseUp()) return;
  intoNextTurn();
}

// True stops this settle check because something was started. Most cases also queue a pause back
// to Matching, after which the functions are asked again, so those that must act once a turn carry
// a flag.
bool GameDirector::checkHandleElementFunction() {
  auto pause = [this](float wait) {
    intoDelayToNextState(GameState_Matching, wait, nullptr);
    return true;
  };
  if (!MatchConfig::Cof_IceBearCollectImmediately && _bearBottomIceControl != nullptr &&
      _bearBottomIceControl->checkBearBottomIceCollect()) {
    return true;
  }
  if (!MatchConfig::Cof_JellyBombTriggerImmediately) {
    if (_jellyCakeControl != nullptr && _jellyCakeControl->checkJellyCakeTrigger()) return true;
    if (_jellyBombControl != nullptr && _jellyBombControl->checkJellyBombTrigger()) return true;
  }
  if (haveConsumeStepThisTurn && _itemControler != nullptr) {
    if (!hadHandleTransBoard) {
      // Set before the check, so the answer does not matter: after the pause the next pass goes on
      // to the fly jumps. Without the flag the boards could move again on each pass and the turn
      // would not end.
      hadHandleTransBoard = true;
      if (_itemControler->checkTransBoard()) return pause(MatchConfig::Cof_TransBoardWaitTime);
    }
    if (!hadHandleFlyJump) {
      hadHandleFlyJump = true;
      if (_itemControler->checkFlyJump()) return pause(MatchConfig::Cof_FlyJumpWaitTime);
    }
  }
  // Has no once-a-turn flag, so it is asked on each pass until it answers no.
  if (!MatchConfig::Cof_EggBroodImmediately && _eggControl != nullptr && _eggControl->checkEggBrood()) {
    return pause(MatchConfig::Cof_EggBroodWaitTime);
  }

  float wait = 0.0f;
  bool colourChanged = false;
  if (flagHandleElementFunctionOnce == 0) {
    flagHandleElementFunctionOnce = 1;
    if (haveConsumeStepThisTurn && _matchControler->picesChameleon()) {
      wait = MatchConfig::Cof_Time_PiecesChangeColor > 0.0f ? MatchConfig::Cof_Time_PiecesChangeColor : 0.0f;
      colourChanged = true;
    }
  }
  if (_itemControler != nullptr && _itemControler->checkFlyBreakDown()) {
    // Both effects run side by side under one pause, the longer of the two: 0.3 and 0.5 give 0.5,
    // not 0.8.
    return pause(std::max(wait, MatchConfig::Cof_Time_FlyBreakDown));
  }
  // Pauses even when the wait is 0, so the new colours are matched before the turn can end.
  if (colourChanged) return pause(wait);
  return false;
}

bool GameDirector::checkHandleElementWhenCompleteMissionOrBeforeChangeFocus() {
  return _bearInHoneyControl != nullptr && _bearInHoneyControl->strikeHoneyAutoMatch();
}

// Each half runs at most once a turn. If the skill fires, the restore waits for the settle after
// its pause; if it does not, the restore is tried in the same call.
bool GameDirector::checkHandleSkill() {
  if (_skillControler == nullptr) return false;
  if (!hadSkillHandle) {
    hadSkillHandle = true;
    float wait = 0.0f;
    if (_skillControler->skillHandle(wait)) {
      // With no steps left the result may follow directly, so the skill's effect gets extra time
      // on screen.
      if (_level->RemainStep.GetValue() == 0) wait += MatchConfig::Cof_Time_Skill_DelayWaitGameOver;
      intoDelayToNextState(GameState_Matching, wait, nullptr);
      return true;
    }
  }
  if (!hadSkillRestore) {
    hadSkillRestore = true;
    float wait = 0.0f;
    if (_skillControler->skillRestore(wait)) {
      intoDelayToNextState(GameState_Matching, wait, nullptr);
      return true;
    }
  }
  return false;
}

bool GameDirector::checkExistCouldSwaps() {
  // The possible swaps must be detected again for the board as it now lies before the next line
  // asks about them.
  _matchControler->detectPossibleSwaps();
  return _matchControler->isExistCouldSwaps();
}

bool GameDirector::tryChessBoardShuffle() {
  std::vector<Pieces*>* list = _level->spawnPiecesList();
  const bool shuffled = _matchControler->shuffle(*list, false);
  if (shuffled) {
    intoDelayToNextState(GameState_Matching, MatchConfig::Cof_ShuffleWaitTime, nullptr);
    MsgFactory::NewMsgShuffle(list, false)->Post();
  } else {
    // No arrangement was found, so the level ends and missionImpossible bars continuing.
    setMatchState(GameState_GameOver);
    missionImpossible = true;
  }
  _level->despawnPiecesList(list);
  return shuffled;
}

void GameDirector::completeCurrentTurn() {
  // Both values are read before the turn is reset below, so the message at the end speaks of the
  // turn just played.
  const int32_t combo = _matchControler->MatchBonus;
  const bool skillStruck = _level->SkillStrikedThisRound;
  _matchControler->prepareIntoNextTurn();
  _level->SkillStrikedThisRound = false;
  flagHandleElementFunctionOnce = 0;
  haveConsumeStepThisTurn = false;
  hadHandleTransBoard = false;
  hadHandleFlyJump = false;
  hadSkillHandle = false;
  hadSkillRestore = false;
  _level->ExistFenceThisRound = _level->checkElementExistInRecord(Ele_Fence);
  // A turn in which a skill struck gets no combo message.
  if (!skillStruck) MsgFactory::NewMsgEncourageMatchCombo(combo)->Post();
}

void GameDirector::intoNextTurn() {
  // May go straight on to Matching if a booster is waiting; the message below is posted in that
  // case too.
  setMatchState(GameState_WaitSwap);
  MsgFactory::NewMsgIntoNextTurn()->Post();
}

// ---- the end of a level ----

void GameDirector::intoMissionAllComplete() {
  setMatchState(GameState_AllComplete);
  stateKeepTime = MatchConfig::Cof_ShowAllCompleteTime;
  // Saved before the step clearing touches the count, because onGameOver reports it as the steps
  // left at completion.
  _level->RemainStepCompleteMission = Zorvin::SafeInt(_level->RemainStep.GetValue());
  // The show can be skipped from here until onGameOver clears the flag.
  skipShowTimeEnable = true;
  MsgFactory::NewMsgAllComplete()->Post();
}

void GameDirector::intoShowTime() {
  MatchDataPool* level = _level.get();
  for (;;) {
    if (level->HadSkipShowTime) {
      setMatchState(GameState_ShowTimeSkiped);
      return;
    }
    // The section is 0 before the show, 1 after the waiting specials were told to fire and 2 after
    // the step clearing began. Each settled board calls this method again, and the section tells
    // it where to go on.
    if (sectionForShowTime != 0) break;
    if (MatchConfig::Cof_MaxColorWhenComplete == 2) {
      level->colorProbabilityList.clear();
      const auto& excluded = MatchConfig::Cof_ExcludePiecesType;
      for (PiecesType colour : level->NormalPiecesTypeOrder) {
        const bool listed =
            std::find(excluded.begin(), excluded.end(), static_cast<int32_t>(colour)) != excluded.end();
        // Only switches colours on; a colour on the excluded list keeps the setting it had.
        if (!listed) level->normalPiecesTypeEnable[colour] = true;
      }
    }
    if (!_matchControler->checkNeedIntoShowTime()) {
      setMatchState(GameState_GameOver);
      return;
    }
    _matchControler->IntoFinalMatching = true;
    // Set before Matching starts, so that the settle check after it returns here and not to a
    // normal turn.
    sectionForShowTime = 1;
    _matchControler->setCouldAutoMatchPiecesIntoAutoMatch();
    if (_matchControler->getAutoMatchCount() > 0 && MatchConfig::Cof_MatchModel != 2) {
      _matchControler->AutoMatchTimeGap = 0.0f;
      setMatchState(GameState_Matching);
      return;
    }
    // Nothing to fire first: the skip test again, then straight on to the steps.
  }
  // At section 2 this test fails, so the board that settles after the step clearing leads to
  // GameOver.
  if (sectionForShowTime == 1 &&
      (level->RemainStep.GetValue() > 0 || _matchControler->getAutoMatchCount() > 0)) {
    setMatchState(GameState_ClearingStep);
    _stepClearControl->setStepClearWaitTime(MatchConfig::Cof_StepToEffectGapTime);
    sectionForShowTime = 2;
    return;
  }
  setMatchState(GameState_GameOver);
}

void GameDirector::skipShowTime() {
  OperationScope scope(*this);
  MatchDataPool* level = _level.get();
  // The second test makes a repeated skip harmless, so the result is not reported twice.
  if (!skipShowTimeEnable || level->HadSkipShowTime) return;
  skipGetEffectTypeList.clear();
  // In AllComplete or Matching the state is left alone below, and the next intoShowTime reads this
  // flag and ends in ShowTimeSkiped.
  level->HadSkipShowTime = true;
  // The skip reports the result; a show already over must not report it again from the tick.
  if (m_MatchState == GameState_ClearingStep || m_MatchState == GameState_GameOver) {
    setMatchState(GameState_ShowTimeSkiped);
  }

  std::vector<PiecesEffectType>* effects = level->spawnEffectTypeList();
  _stepClearControl->skipShowTime(*effects);
  // The true marks an effect as made from a step; the waiting specials further down carry their
  // own IsConvertedByStep.
  for (PiecesEffectType effect : *effects) skipGetEffectTypeList.emplace_back(effect, true);
  level->despawnEffectTypeList(effects);

  // Converted pieces still on their way are owed as well: they wait with the other specials, and the step
  // clearing no longer finishes them.
  for (const auto& [pieces, flyTime] : _stepClearControl->getWaitCompleteChangeList()) {
    (void)flyTime;
    if (pieces == nullptr) continue;
    MatchItem* cell = level->getMatchItemSafe(pieces->Column, pieces->Row);
    // Takes only a piece that still lies in its own cell and is not being matched.
    if (cell != nullptr && cell->getMidOrderPieces() == pieces && pieces->isMatchStateNone()) {
      _matchControler->piecesIntoAutoMatch(pieces);
    }
  }
  // Cleared after the walk above, which reads this very list.
  _stepClearControl->clearWaitCompleteChange();
  std::vector<Pieces*>* waiting = level->spawnPiecesList();
  _matchControler->skipShowTime(*waiting);
  for (Pieces* pieces : *waiting) {
    if (pieces != nullptr) skipGetEffectTypeList.emplace_back(pieces->EffectType, pieces->IsConvertedByStep);
  }
  level->despawnPiecesList(waiting);

  // Reports at once, without waiting for a tick in GameOver, and passes the effects the player
  // would have seen.
  onGameOver(&skipGetEffectTypeList);
}

}  // namespace MatchThree
