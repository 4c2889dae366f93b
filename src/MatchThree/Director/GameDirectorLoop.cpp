// The game state machine and the frame tick of GameDirector.

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/MoveLineTipsControl.h"
#include "MatchThree/Director/PiecesOperateControl.h"
#include "MatchThree/Director/ProfitItemControl.h"
#include "MatchThree/Director/StepClearControl.h"
#include "MatchThree/Director/SwapTipsControl.h"
#include "MatchThree/Director/TimeControl.h"
#include "MatchThree/Drop/DropControlBase.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchConfig.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

void GameDirector::setMatchState(GameState value) {
  OperationScope scope(*this);
  // Entering WaitSwap may apply a waiting booster put-in, which goes straight on to Matching.
  for (;;) {
    if (value == m_MatchState) return;
    const GameState last = m_MatchState;
    m_MatchState = value;
    MsgFactory::NewMsgGameStateChange(last, value)->Post();
    if (value == GameState_WaitSwap) {
      if (!_profitItemControl->handleProfitItemPutIn()) return;
      value = GameState_Matching;
      continue;
    }
    if (value == GameState_Matching) _swapTipsControl->clearDataIntoMatch();
    return;
  }
}

void GameDirector::intoDelayToNextState(GameState nextState, float delayTime, IntoNextStateHandler handler) {
  OperationScope scope(*this);
  m_MatchNextState = nextState;
  _intoNextStateHandler = std::move(handler);
  setMatchState(GameState_DelayToNext);
  stateKeepTime = delayTime;
}

void GameDirector::increaseAllCompleteTime(float time) {
  if (m_MatchState == GameState_AllComplete) stateKeepTime += time;
}

void GameDirector::matchGameLoop(float dTime) {
  if (m_MatchState == GameState_None) return;
  OperationScope scope(*this);

  MatchDataPool* level = _level.get();
  level->scoreRecordList.clear();
  for (RecordMission* record : level->missionRecordList) level->despawnRecordMission(record);
  level->missionRecordList.clear();
  level->statisticList.clear();

  _timeControl->update(dTime);
  _moveLineTipsControl->update(dTime);

  if (level->MissionLimitType == MissionLimit_Time && level->RemainTime.GetValue() > 0.0f) {
    level->decreaseRemainTime(dTime);
  }

  switch (m_MatchState) {
    case GameState_WaitSwap:
      _piecesOperateControl->update(dTime);
      // A swap that ended in this update has already started its turn; the time limit waits for it.
      if (m_MatchState == GameState_WaitSwap && level->MissionLimitType == MissionLimit_Time &&
          level->checkLimitOver() && _piecesOperateControl->handleComplete()) {
        setMatchState(GameState_GameOver);
      }
      break;
    case GameState_Matching:
      forEachControl([dTime](BaseControl* control) { control->update(dTime); });
      handleAfterMatchRunning();
      break;
    case GameState_DelayToNext:
      stateKeepTime -= dTime;
      if (stateKeepTime <= 0.0f) {
        stateKeepTime = 0.0f;
        setMatchState(m_MatchNextState);
        m_MatchNextState = GameState_None;
        if (_intoNextStateHandler) {
          // Moved out first, so a continuation that queues a new one keeps it.
          IntoNextStateHandler handler = std::move(_intoNextStateHandler);
          _intoNextStateHandler = nullptr;
          handler();
        }
      }
      break;
    case GameState_AllComplete:
      stateKeepTime -= dTime;
      if (stateKeepTime <= 0.0f) {
        stateKeepTime = 0.0f;
        intoShowTime();
      }
      break;
    case GameState_ClearingStep:
      _stepClearControl->update(dTime);
      if (_stepClearControl->handleComplete()) {
        _matchControler->AutoMatchTimeGap = MatchConfig::Cof_Time_StepToEffectOverWait;
        setMatchState(GameState_Matching);
      }
      break;
    case GameState_GameOver:
      onGameOver(nullptr);
      // A receiver of the result may have continued the game; that state holds.
      if (m_MatchState == GameState_GameOver) setMatchState(GameState_None);
      break;
    default:
      break;
  }

  if (!level->scoreRecordList.empty()) {
    MsgFactory::NewMsgScoreUpdate(level->CurrentScore.GetValue(), &level->scoreRecordList)->Post();
    level->scoreRecordList.clear();
  }
  if (!level->missionRecordList.empty()) {
    MsgMissionUpdate* msg = MsgFactory::NewMsgMissionUpdate(&level->missionRecordList);
    msg->Post();
    msg->Reset();
    for (RecordMission* record : level->missionRecordList) level->despawnRecordMission(record);
    level->missionRecordList.clear();
  }
  if (!level->statisticList.empty()) {
    statisticReport.assign(level->statisticList.begin(), level->statisticList.end());
    MsgFactory::NewMsgStatisticUpdate(&statisticReport)->Post();
    statisticReport.clear();
    level->statisticList.clear();
  }
}

// ---- turn settlement and level end: the parts the frame loop relies on ----

bool GameDirector::checkMatchComplete() {
  // The tests that only read may run in any order, so the ones that most often say no go first: the drop
  // control's (no while pieces fall), then the list's, with the match control's board-wide one put off. A
  // test that changes state (a frog control's) still runs only once every control listed before it, the
  // match control included, has said yes. The drop control stands before every such control.
  if (controlerList.empty()) return true;
  BaseControl* drop = _dropControler;
  if (drop != nullptr && !drop->handleComplete()) return false;
  BaseControl* matchControl = nullptr;
  bool matchAsked = false;
  for (size_t i = 0; i < controlerList.size(); ++i) {
    BaseControl* control = controlerList[i];
    if (control == nullptr || control == drop) continue;
    if (control == _matchControler && !matchAsked && matchControl == nullptr) {
      matchControl = control;
      continue;
    }
    if (matchControl != nullptr && control->handleCompleteChangesState()) {
      if (!matchControl->handleComplete()) return false;
      matchControl = nullptr;
      matchAsked = true;
    }
    if (!control->handleComplete()) return false;
  }
  return matchControl == nullptr || matchControl->handleComplete();
}

bool GameDirector::triggerAfterHandleComplete() {
  bool any = false;
  forEachControl([&any](BaseControl* control) {
    if (control->afterHandleComplete()) any = true;
  });
  return any;
}

void GameDirector::onGameOver(const EffectTypeList* remainPiecesTypeList) {
  MatchDataPool* level = _level.get();
  const bool victory = allMissionHadComplete;
  int32_t stars = 0;
  int32_t notGetOneStarScore = 0;
  if (victory) {
    const int32_t score = level->CurrentScore.GetValue();
    if (score >= level->ThreeStarScore.GetValue()) {
      stars = 3;
    } else if (score >= level->TwoStarScore.GetValue()) {
      stars = 2;
    } else {
      stars = 1;
      if (score < level->OneStarScore.GetValue()) {
        notGetOneStarScore = score;
        level->CurrentScore = Zorvin::SafeInt(level->OneStarScore.GetValue());
      }
    }
  }
  MsgFactory::NewMsgGameOver(victory, stars, level->CurrentScore.GetValue(), level->MoveStep.GetValue(),
                             level->RemainStepCompleteMission.GetValue(), notGetOneStarScore,
                             remainPiecesTypeList)
      ->Post();
  skipShowTimeEnable = false;
}

}  // namespace MatchThree
