#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class FireworksControl : public BaseControl {
 public:
  explicit FireworksControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
