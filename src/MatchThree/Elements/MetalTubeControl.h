#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class MetalTubeControl : public BaseControl {
 public:
  explicit MetalTubeControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
