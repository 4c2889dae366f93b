#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class CatControl : public BaseControl {
 public:
  explicit CatControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
