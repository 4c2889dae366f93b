#pragma once

#include "MatchThree/Elements/ConsumeStepChangeControl.h"

namespace MatchThree {

// Lanterns grow back: after each move every lantern that no hit reached since the move regains one
// level, up to level 2.
class LanternControl : public ConsumeStepChangeControl {
 public:
  explicit LanternControl(MatchDataPool* level) : ConsumeStepChangeControl(level) {}

  void resetCountMatch() override;
  void tryHandleChange() override;
};

}  // namespace MatchThree
