#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

// Gravity and refill, shared by both drop models.
class DropControlBase : public BaseControl {
 public:
  // Busy while the global drop lock is held.
  bool handleComplete() override;

 protected:
  explicit DropControlBase(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
