#pragma once

#include "MatchThree/Elements/ItemSpreadControl.h"

namespace MatchThree {

// Magic hats: a hat whose last level is hit sends three plain colour-F pieces onto the board and
// refills, until the F pieces on the board and in flight cover what the level still needs of colour F;
// then every hat closes.
class MagicHatControl : public ItemSpreadControl {
 public:
  explicit MagicHatControl(MatchDataPool* level) : ItemSpreadControl(level) {}

 protected:
  void checkSpread() override;
};

}  // namespace MatchThree
