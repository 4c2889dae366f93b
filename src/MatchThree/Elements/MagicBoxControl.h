#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class MagicBoxControl : public BaseControl {
 public:
  explicit MagicBoxControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
