#pragma once

#include "MatchThree/Elements/ConsumeStepChangeControl.h"

namespace MatchThree {

class GopherControl : public ConsumeStepChangeControl {
 public:
  explicit GopherControl(MatchDataPool* level) : ConsumeStepChangeControl(level) {}
};

}  // namespace MatchThree
