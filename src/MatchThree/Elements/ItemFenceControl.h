#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class ItemFenceControl : public BaseControl {
 public:
  explicit ItemFenceControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
