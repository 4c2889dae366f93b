#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

// Turns the steps left at the end of a won level into special pieces. Ticked apart from the update list.
class StepClearControl : public BaseControl {
 public:
  explicit StepClearControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
