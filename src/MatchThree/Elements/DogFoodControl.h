#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class DogFoodControl : public BaseControl {
 public:
  explicit DogFoodControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
