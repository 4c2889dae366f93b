#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class ItemBase;

// Base of the controls of elements whose items change by themselves once per consumed step. Every step
// starts a short countdown; when it runs out one change is owed, and an owed change runs only once the
// board is calm. The turn cannot settle while a countdown, an owed change or a change's wait is left.
class ConsumeStepChangeControl : public BaseControl {
 public:
  // Seconds of Matching between a consumed step and the change it owes.
  static constexpr float kChangeWorkDelay = 0.096f;

  // Drops what the level before owed (changes, countdowns, the last change's wait).
  void initData() override;
  void happenConsumeStep() override;
  void update(float dTime) override;
  bool handleComplete() override;
  void reserveForLevel(std::size_t cells) override;

  // Ticks the step countdowns; each one that runs out owes one change.
  virtual void checkChangeWaitTime(float dTime);
  // Clears the per-step hit counters of the subclass's items.
  virtual void resetCountMatch() {}
  virtual void whenChangeWorkDelayTimeReach() { ++needChangeTimes; }
  // Counts the last change's wait down; whether a change may run now.
  virtual bool checkNeedChange(float dTime);
  // Runs one owed change, if any (called whether or not one is owed).
  virtual void tryHandleChange() {}

  int32_t needChangeTimes = 0;
  std::vector<float> changeWorkDelayList;
  float changeWaitTime = 0.0f;
  // Scratch list of the items the running change touched, handed to its message.
  std::vector<ItemBase*> happenChangedList;

 protected:
  explicit ConsumeStepChangeControl(MatchDataPool* level) : BaseControl(level) {}

  // Takes one owed change; false when none is owed.
  bool takeOwedChange();
  // Whether an item standing in the cell may change: the cell lies in the match zone (overlapping
  // sub-zones included) and its match is not invalidated.
  bool isChangeCell(int32_t column, int32_t row) const;
};

}  // namespace MatchThree
