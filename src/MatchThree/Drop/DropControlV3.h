#pragma once

#include "MatchThree/Drop/DropControlBase.h"

namespace MatchThree {

class DropControlV3 : public DropControlBase {
 public:
  explicit DropControlV3(MatchDataPool* level) : DropControlBase(level) {}
};

}  // namespace MatchThree
