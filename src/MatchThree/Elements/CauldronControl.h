#pragma once

#include "MatchThree/Elements/ItemSpreadControl.h"

namespace MatchThree {

class CauldronControl : public ItemSpreadControl {
 public:
  explicit CauldronControl(MatchDataPool* level) : ItemSpreadControl(level) {}
};

}  // namespace MatchThree
