#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class EggControl : public BaseControl {
 public:
  explicit EggControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
