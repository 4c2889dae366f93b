#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class TreasureMapControl : public BaseControl {
 public:
  explicit TreasureMapControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
