#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class IceCubeBearControl : public BaseControl {
 public:
  explicit IceCubeBearControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
