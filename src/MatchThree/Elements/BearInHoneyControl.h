#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class BearInHoneyControl : public BaseControl {
 public:
  explicit BearInHoneyControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
