#pragma once

#include "MatchThree/Elements/ConsumeStepChangeControl.h"

namespace MatchThree {

class NewMushroomControl : public ConsumeStepChangeControl {
 public:
  explicit NewMushroomControl(MatchDataPool* level) : ConsumeStepChangeControl(level) {}
};

}  // namespace MatchThree
