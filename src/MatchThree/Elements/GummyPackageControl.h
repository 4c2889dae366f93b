#pragma once

#include "MatchThree/Elements/ItemSpreadControl.h"

namespace MatchThree {

class GummyPackageControl : public ItemSpreadControl {
 public:
  explicit GummyPackageControl(MatchDataPool* level) : ItemSpreadControl(level) {}
};

}  // namespace MatchThree
