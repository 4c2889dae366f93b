#pragma once

#include "MatchThree/Elements/ItemSpreadControl.h"

namespace MatchThree {

// Gummy packages: a package hit down to level 0 sends two gummy bears onto random free cells of the
// match zone, then goes.
class GummyPackageControl : public ItemSpreadControl {
 public:
  explicit GummyPackageControl(MatchDataPool* level) : ItemSpreadControl(level) {}

 protected:
  int32_t getSpreadCountEveryTime() override { return 2; }
  void checkSpread() override;
};

}  // namespace MatchThree
