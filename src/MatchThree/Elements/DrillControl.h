#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class DrillControl : public BaseControl {
 public:
  explicit DrillControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
