#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class MarshmallowControl : public BaseControl {
 public:
  explicit MarshmallowControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
