#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

// Base of the controls of elements that send new items onto the board.
class ItemSpreadControl : public BaseControl {
 protected:
  explicit ItemSpreadControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
