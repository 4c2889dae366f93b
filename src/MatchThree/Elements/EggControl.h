#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class EggControl : public BaseControl {
 public:
  explicit EggControl(MatchDataPool* level) : BaseControl(level) {}

  // Eggs due to hatch hatch; none until eggs are built.
  bool checkEggBrood() { return false; }
};

}  // namespace MatchThree
