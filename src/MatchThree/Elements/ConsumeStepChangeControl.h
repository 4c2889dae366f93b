#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

// Base of the controls of elements whose items change by themselves once per consumed step.
class ConsumeStepChangeControl : public BaseControl {
 protected:
  explicit ConsumeStepChangeControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
