#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class JellyCakeControl : public BaseControl {
 public:
  explicit JellyCakeControl(MatchDataPool* level) : BaseControl(level) {}

  // Ripe jelly cakes go off; none until jelly cakes are built.
  bool checkJellyCakeTrigger() { return false; }
};

}  // namespace MatchThree
