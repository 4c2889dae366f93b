#pragma once

#include "MatchThree/Drop/DropControlBase.h"
#include "MatchThree/Model/MatchDataPool.h"

namespace MatchThree {

class DropControlV3 : public DropControlBase {
 public:
  explicit DropControlV3(MatchDataPool* level) : DropControlBase(level) { DropVersionCode = 3; }

  // Busy while the global drop lock is held.
  bool handleComplete() override { return !level->isGlobalDropLocked(); }
};

}  // namespace MatchThree
