#pragma once

#include "MatchThree/Elements/ItemBreakControl.h"

namespace MatchThree {

class FlowerPotControl : public ItemBreakControl {
 public:
  explicit FlowerPotControl(MatchDataPool* level) : ItemBreakControl(level) {}
};

}  // namespace MatchThree
