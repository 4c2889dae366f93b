#pragma once

#include "MatchThree/Elements/ItemSpreadControl.h"

namespace MatchThree {

class GummyMakerControl : public ItemSpreadControl {
 public:
  explicit GummyMakerControl(MatchDataPool* level) : ItemSpreadControl(level) {}
};

}  // namespace MatchThree
