#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class JellyCakeControl : public BaseControl {
 public:
  explicit JellyCakeControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
