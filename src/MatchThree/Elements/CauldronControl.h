#pragma once

#include "MatchThree/Elements/ItemSpreadControl.h"

namespace MatchThree {

// Cauldrons: one whose last level is hit throws three pumpkins onto the board and refills, until the
// pumpkins on the board cover what the pumpkin mission still needs; then every cauldron closes.
class CauldronControl : public ItemSpreadControl {
 public:
  explicit CauldronControl(MatchDataPool* level) : ItemSpreadControl(level) {}

 protected:
  void checkSpread() override;
};

}  // namespace MatchThree
