#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class BearBottomIceControl : public BaseControl {
 public:
  explicit BearBottomIceControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
