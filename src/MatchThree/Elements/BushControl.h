#pragma once

#include "MatchThree/Elements/ItemBreakControl.h"

namespace MatchThree {

class BushControl : public ItemBreakControl {
 public:
  explicit BushControl(MatchDataPool* level) : ItemBreakControl(level) {}
};

}  // namespace MatchThree
