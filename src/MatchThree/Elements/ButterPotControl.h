#pragma once

#include "MatchThree/Elements/ItemBreakControl.h"

namespace MatchThree {

class ButterPotControl : public ItemBreakControl {
 public:
  explicit ButterPotControl(MatchDataPool* level) : ItemBreakControl(level) {}
};

}  // namespace MatchThree
