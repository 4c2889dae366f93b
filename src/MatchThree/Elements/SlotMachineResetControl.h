#pragma once

#include "MatchThree/Elements/ConsumeStepChangeControl.h"

namespace MatchThree {

class SlotMachineResetControl : public ConsumeStepChangeControl {
 public:
  explicit SlotMachineResetControl(MatchDataPool* level) : ConsumeStepChangeControl(level) {}

  // Not built yet: a step owes this control nothing, so it never holds a turn open.
  void happenConsumeStep() override {}
  void update(float dTime) override { (void)dTime; }
  bool handleComplete() override { return true; }
};

}  // namespace MatchThree
