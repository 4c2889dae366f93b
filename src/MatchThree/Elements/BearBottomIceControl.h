#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class BearBottomIceControl : public BaseControl {
 public:
  explicit BearBottomIceControl(MatchDataPool* level) : BaseControl(level) {}

  // Bears whose ice is gone are collected; none until bears are built.
  bool checkBearBottomIceCollect() { return false; }
};

}  // namespace MatchThree
