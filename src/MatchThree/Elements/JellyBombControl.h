#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class JellyBombControl : public BaseControl {
 public:
  explicit JellyBombControl(MatchDataPool* level) : BaseControl(level) {}

  // Ripe jelly bombs go off; none until jelly bombs are built.
  bool checkJellyBombTrigger() { return false; }
};

}  // namespace MatchThree
