#pragma once

#include "MatchThree/Drop/DropControlBase.h"

namespace MatchThree {

class DropControlV2 : public DropControlBase {
 public:
  explicit DropControlV2(MatchDataPool* level) : DropControlBase(level) {}
};

}  // namespace MatchThree
