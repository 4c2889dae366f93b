#pragma once

#include "MatchThree/Elements/ItemSpreadControl.h"

namespace MatchThree {

class SlotMachineSpreadControl : public ItemSpreadControl {
 public:
  explicit SlotMachineSpreadControl(MatchDataPool* level) : ItemSpreadControl(level) {}
};

}  // namespace MatchThree
