#pragma once

#include "MatchThree/Elements/ItemSpreadControl.h"

namespace MatchThree {

class CandyCaneControl : public ItemSpreadControl {
 public:
  explicit CandyCaneControl(MatchDataPool* level) : ItemSpreadControl(level) {}
};

}  // namespace MatchThree
