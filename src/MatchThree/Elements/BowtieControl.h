#pragma once

#include "MatchThree/Elements/ConsumeStepChangeControl.h"

namespace MatchThree {

class BowtieControl : public ConsumeStepChangeControl {
 public:
  explicit BowtieControl(MatchDataPool* level) : ConsumeStepChangeControl(level) {}
};

}  // namespace MatchThree
