#pragma once

#include "MatchThree/Elements/ConsumeStepChangeControl.h"

namespace MatchThree {

class LanternControl : public ConsumeStepChangeControl {
 public:
  explicit LanternControl(MatchDataPool* level) : ConsumeStepChangeControl(level) {}
};

}  // namespace MatchThree
