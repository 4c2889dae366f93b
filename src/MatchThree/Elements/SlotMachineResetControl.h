#pragma once

#include "MatchThree/Elements/ConsumeStepChangeControl.h"

namespace MatchThree {

class SlotMachineResetControl : public ConsumeStepChangeControl {
 public:
  explicit SlotMachineResetControl(MatchDataPool* level) : ConsumeStepChangeControl(level) {}
};

}  // namespace MatchThree
