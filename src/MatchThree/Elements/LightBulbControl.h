#pragma once

#include "MatchThree/Elements/ConsumeStepChangeControl.h"

namespace MatchThree {

class LightBulbControl : public ConsumeStepChangeControl {
 public:
  explicit LightBulbControl(MatchDataPool* level) : ConsumeStepChangeControl(level) {}
};

}  // namespace MatchThree
