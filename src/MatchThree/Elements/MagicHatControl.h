#pragma once

#include "MatchThree/Elements/ItemSpreadControl.h"

namespace MatchThree {

class MagicHatControl : public ItemSpreadControl {
 public:
  explicit MagicHatControl(MatchDataPool* level) : ItemSpreadControl(level) {}
};

}  // namespace MatchThree
