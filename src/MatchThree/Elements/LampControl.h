#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class LampControl : public BaseControl {
 public:
  explicit LampControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
