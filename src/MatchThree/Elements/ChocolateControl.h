#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class ChocolateControl : public BaseControl {
 public:
  explicit ChocolateControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
