#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class TeslaCoilControl : public BaseControl {
 public:
  explicit TeslaCoilControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
