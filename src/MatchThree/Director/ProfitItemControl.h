#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

// Boosters placed on the board.
class ProfitItemControl : public BaseControl {
 public:
  explicit ProfitItemControl(MatchDataPool* level) : BaseControl(level) {}

  // Applies a waiting put-in on entering WaitSwap; true when one was applied. None waits until orders are
  // taken here.
  bool handleProfitItemPutIn() { return false; }
  // Whether a booster order is queued; none until orders are taken here.
  bool isNeedPutInProfitItem() const { return false; }
};

}  // namespace MatchThree
