#pragma once

#include "MatchThree/Elements/SquareBlastControl.h"

namespace MatchThree {

// Dynamite boxes blow up as soon as their last stick is gone, all ready boxes in the same tick.
class DynamiteBoxControl : public SquareBlastControl {
 public:
  explicit DynamiteBoxControl(MatchDataPool* level);

  void update(float dTime) override;
  void checkExplodeTrigger() { triggerAllReady(); }
  void itemExplodeOver(ItemBase* item) { blastOver(item); }

 protected:
  void postBlastStart(ItemMultiLink* root) override;
};

}  // namespace MatchThree
