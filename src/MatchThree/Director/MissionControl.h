#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

// Counts hits and collected pieces for the level's missions.
class MissionControl : public BaseControl {
 public:
  explicit MissionControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
