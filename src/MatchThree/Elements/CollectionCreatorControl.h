#pragma once

#include "MatchThree/Elements/ItemSpreadControl.h"

namespace MatchThree {

class CollectionCreatorControl : public ItemSpreadControl {
 public:
  explicit CollectionCreatorControl(MatchDataPool* level) : ItemSpreadControl(level) {}
};

}  // namespace MatchThree
