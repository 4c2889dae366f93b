#pragma once

#include "MatchThree/Elements/ItemSpreadControl.h"

namespace MatchThree {

class NewMushroomSpreadControl : public ItemSpreadControl {
 public:
  explicit NewMushroomSpreadControl(MatchDataPool* level) : ItemSpreadControl(level) {}
};

}  // namespace MatchThree
