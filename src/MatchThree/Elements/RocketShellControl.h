#pragma once

#include "MatchThree/Elements/ChargeFireControl.h"
#include "MatchThree/Model/Items/ItemRocketShell.h"

namespace MatchThree {

// Rocket shells: a charged shell launches a line effect along its row or column, then recharges to
// level 3.
class RocketShellControl : public ChargeFireControl<ItemRocketShell, EleRSState> {
 public:
  explicit RocketShellControl(MatchDataPool* level);

  void strikeLuanch(ItemRocketShell* rocketShell);

 protected:
  void fire(ItemRocketShell* item) override { strikeLuanch(item); }
};

}  // namespace MatchThree
