#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class BearInHoneyControl : public BaseControl {
 public:
  explicit BearInHoneyControl(MatchDataPool* level) : BaseControl(level) {}

  // Honey left at the end of a zone or level is struck; none until honey is built.
  bool strikeHoneyAutoMatch() { return false; }
};

}  // namespace MatchThree
