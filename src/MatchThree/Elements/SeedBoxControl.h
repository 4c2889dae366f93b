#pragma once

#include "MatchThree/Elements/ItemSpreadControl.h"

namespace MatchThree {

class SeedBoxControl : public ItemSpreadControl {
 public:
  explicit SeedBoxControl(MatchDataPool* level) : ItemSpreadControl(level) {}
};

}  // namespace MatchThree
