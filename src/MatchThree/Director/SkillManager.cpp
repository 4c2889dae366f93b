/*
 * Passes each event to every handler in the list and folds the answers into one: any handler's yes
 * counts as yes, and the largest wait or progress wins. A progress message follows a counted step
 * or a firing; collecting pieces or setting the progress changes the charge without posting one.
 */
#include "MatchThree/Director/SkillManager.h"

#include <algorithm>

#include "MatchThree/Messages/MsgFactory.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

void SkillManager::postProgress() const { MsgFactory::NewMsgUpdateSkillProgress(getSkillProgress())->Post(); }

void SkillManager::happenConsumeStep() {
  bool counted = false;
  for (const auto& handler : skillHandlerList) {
    if (handler->consumeStep()) counted = true;
  }
  if (counted) postProgress();
}

bool SkillManager::skillHandle(float& needTime) {
  // With no handler needTime keeps the caller's value; otherwise it is overwritten, even when
  // nothing fires.
  if (skillHandlerList.empty()) return false;
  needTime = 0.0f;
  bool fired = false;
  for (const auto& handler : skillHandlerList) {
    float wait = 0.0f;
    if (handler->skillHandle(wait)) {
      fired = true;
      level->SkillStrikedThisRound = true;
      // The longest wait covers the shorter ones: 0.5 and 1.2 give 1.2, not 1.7.
      needTime = std::max(needTime, wait);
    }
  }
  // Posted once after the loop, so the message shows the charges already restarted.
  if (fired) postProgress();
  return fired;
}

bool SkillManager::skillRestore(float& needTime) {
  if (skillHandlerList.empty()) return false;
  needTime = 0.0f;
  bool restored = false;
  for (const auto& handler : skillHandlerList) {
    float wait = 0.0f;
    if (handler->skillRestore(wait)) restored = true;
    needTime = std::max(needTime, wait);
  }
  return restored;
}

float SkillManager::getSkillProgress() const {
  float progress = 0.0f;
  for (const auto& handler : skillHandlerList) progress = std::max(progress, handler->getSkillProgress());
  return progress;
}

void SkillManager::completePiecesCollectWithChain(MatchChain* chain) {
  for (const auto& handler : skillHandlerList) handler->completeCollectWithChain(chain);
}

void SkillManager::completePiecesCollect(Pieces* pieces) {
  for (const auto& handler : skillHandlerList) handler->completeCollect(pieces);
}

void SkillManager::setCollectProgress(int32_t count) {
  for (const auto& handler : skillHandlerList) handler->setCollectProgress(count);
}

// Only the first handler is read, even when the list holds several.
int32_t SkillManager::getPiecesCollectCount() const {
  return skillHandlerList.empty() ? 0 : skillHandlerList.front()->HadCollectPiecesCount;
}

}  // namespace MatchThree
