#pragma once

#include <cstdint>

#include "MatchThree/Match/MatchEffectDelay.h"

namespace MatchThree {

// One delayed hit on one cell.
class SingleMatchDelay : public MatchEffectDelay {
 public:
  SingleMatchDelay() : MatchEffectDelay(DelayMatch_Single) { reset(); }

  using MatchEffectDelay::setData;
  void reset() override {
    MatchEffectDelay::reset();
    LockMoveItemID = 0;
  }

  // The item the starter locked against dropping until the hit lands; 0 for none.
  uint64_t LockMoveItemID = 0;
};

}  // namespace MatchThree
