#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

// Base of the controls of elements that leave other elements around them when they break.
class ItemBreakControl : public BaseControl {
 protected:
  explicit ItemBreakControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
