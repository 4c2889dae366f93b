/*
 * Turns consumed steps into owed changes and releases them when the board allows it.
 * happenConsumeStep() starts a countdown, checkChangeWaitTime() turns each finished one into an
 * owed change, and checkNeedChange() decides when tryHandleChange() may run. Subclasses supply the
 * change itself, take it with takeOwedChange(), and set changeWaitTime if the turn has to wait for
 * it.
 */
#include "MatchThree/Elements/ConsumeStepChangeControl.h"

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

void ConsumeStepChangeControl::initData() {
  needChangeTimes = 0;
  changeWorkDelayList.clear();
  changeWaitTime = 0.0f;
  happenChangedList.clear();
}

void ConsumeStepChangeControl::happenConsumeStep() {
  changeWorkDelayList.push_back(kChangeWorkDelay);
  resetCountMatch();
}

void ConsumeStepChangeControl::update(float dTime) {
  // Ticked first, so a countdown that ends in this update can have its change run in the same
  // call.
  checkChangeWaitTime(dTime);
  if (checkNeedChange(dTime)) tryHandleChange();
}

bool ConsumeStepChangeControl::handleComplete() {
  return changeWaitTime <= 0.0f && changeWorkDelayList.empty() && needChangeTimes == 0;
}

void ConsumeStepChangeControl::reserveForLevel(std::size_t cells) {
  // A handful of steps can be pending at once (moves made while a change still waits).
  changeWorkDelayList.reserve(8);
  happenChangedList.reserve(cells);
}

void ConsumeStepChangeControl::checkChangeWaitTime(float dTime) {
  std::size_t i = 0;
  while (i < changeWorkDelayList.size()) {
    // With updates of 0.04 s, a countdown of 0.096 goes to 0.056, 0.016 and -0.024, so it ends in
    // the third.
    changeWorkDelayList[i] -= dTime;
    if (changeWorkDelayList[i] <= 0.0f) {
      whenChangeWorkDelayTimeReach();
      // The erase moves the next countdown to i, so i stays put.
      changeWorkDelayList.erase(changeWorkDelayList.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

bool ConsumeStepChangeControl::checkNeedChange(float dTime) {
  if (changeWaitTime > 0.0f) changeWaitTime -= dTime;
  if (changeWaitTime > 0.0f) return false;
  if (level != nullptr && level->isStepConsumeAutoChangeLock()) return false;
  const MatchControl* match =
      GameDirector::hasInstance() ? GameDirector::getInstance()->getMatchControl() : nullptr;
  if (match == nullptr) return true;
  if (match->getDelayMatchCount() > 0) return false;
  return match->getAutoMatchCount() <= 0;
}

bool ConsumeStepChangeControl::takeOwedChange() {
  if (needChangeTimes <= 0) return false;
  --needChangeTimes;
  return true;
}

bool ConsumeStepChangeControl::isChangeCell(int32_t column, int32_t row) const {
  return level->isMatchZoneColumnRow(column, row, true) && level->isMatchValidAtColumnRow(column, row);
}

}  // namespace MatchThree
