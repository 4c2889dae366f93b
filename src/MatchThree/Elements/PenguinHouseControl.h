#pragma once

#include "MatchThree/Elements/ItemSpreadControl.h"

namespace MatchThree {

class PenguinHouseControl : public ItemSpreadControl {
 public:
  explicit PenguinHouseControl(MatchDataPool* level) : ItemSpreadControl(level) {}
};

}  // namespace MatchThree
