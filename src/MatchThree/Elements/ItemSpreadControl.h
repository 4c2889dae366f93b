#pragma once

#include <cstdint>

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

// Base of the controls of elements that send new items onto the board.
class ItemSpreadControl : public BaseControl {
 public:
  // The presentation's flight time of a flying item, and its arrival now; true when this control owns it.
  virtual bool setSpreadFlyDuration(uint64_t itemId, float durationTime) {
    (void)itemId;
    (void)durationTime;
    return false;
  }
  virtual bool manualSpreadReach(uint64_t itemId) {
    (void)itemId;
    return false;
  }

 protected:
  explicit ItemSpreadControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
