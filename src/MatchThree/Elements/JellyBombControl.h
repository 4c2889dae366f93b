#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class JellyBombControl : public BaseControl {
 public:
  explicit JellyBombControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
