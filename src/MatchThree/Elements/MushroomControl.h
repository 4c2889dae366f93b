#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class MushroomControl : public BaseControl {
 public:
  explicit MushroomControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
