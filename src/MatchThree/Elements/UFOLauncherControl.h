#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class UFOLauncherControl : public BaseControl {
 public:
  explicit UFOLauncherControl(MatchDataPool* level) : BaseControl(level) {}

  // The match control hit an item of this element; nothing until the control is built.
  void checkUFOLauncherDispear() {}
};

}  // namespace MatchThree
