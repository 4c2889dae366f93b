#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

// Flies, ice boxes and transfer boards. Until their mechanics exist a level holds none of them, so the
// set-up steps have nothing to link and the once-per-turn checks find nothing to do.
class ItemControl : public BaseControl {
 public:
  explicit ItemControl(MatchDataPool* level) : BaseControl(level) {}

  void setItemAttachWithPieces() {}
  void processTransBoard() {}
  bool checkTransBoard() { return false; }
  bool checkFlyJump() { return false; }
  bool checkFlyBreakDown() { return false; }
};

}  // namespace MatchThree
