#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class ItemCurtainControl : public BaseControl {
 public:
  explicit ItemCurtainControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
