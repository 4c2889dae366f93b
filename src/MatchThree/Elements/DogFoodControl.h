#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class DogFoodControl : public BaseControl {
 public:
  explicit DogFoodControl(MatchDataPool* level) : BaseControl(level) {}

  // The match control hit an item of this element; nothing until the control is built.
  void checkDogFoodDispear() {}
};

}  // namespace MatchThree
