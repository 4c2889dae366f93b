#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

// The player's swap input. Until swaps are taken here no gesture is accepted and none is ever in flight.
class PiecesOperateControl : public BaseControl {
 public:
  explicit PiecesOperateControl(MatchDataPool* level) : BaseControl(level) {}

  bool isCurrrentSwapPiecesEnable() const { return false; }
  bool isCurrentSwapHandling() const { return false; }
};

}  // namespace MatchThree
