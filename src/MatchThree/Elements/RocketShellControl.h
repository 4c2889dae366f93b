#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class RocketShellControl : public BaseControl {
 public:
  explicit RocketShellControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
