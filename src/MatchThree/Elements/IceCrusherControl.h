#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class IceCrusherControl : public BaseControl {
 public:
  explicit IceCrusherControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
