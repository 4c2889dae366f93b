#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class GemPouchControl : public BaseControl {
 public:
  explicit GemPouchControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
