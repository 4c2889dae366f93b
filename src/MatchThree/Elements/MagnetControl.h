#pragma once

#include <cstdint>
#include <vector>

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/CoordinateInt.h"

namespace MatchThree {

class MagnetControl : public BaseControl {
 public:
  explicit MagnetControl(MatchDataPool* level) : BaseControl(level) {}

  // Appends the cells of the magnet's line to the list and answers their number; 0 when no magnet has
  // that identifier, which holds for every identifier until magnets are handled here.
  int32_t getMagneticLinePos(uint64_t magnetId, std::vector<CoordinateInt>& linePosList) {
    (void)magnetId;
    (void)linePosList;
    return 0;
  }
};

}  // namespace MatchThree
