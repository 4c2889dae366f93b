#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class UFOLauncherControl : public BaseControl {
 public:
  explicit UFOLauncherControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
