#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class DynamiteBoxControl : public BaseControl {
 public:
  explicit DynamiteBoxControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
