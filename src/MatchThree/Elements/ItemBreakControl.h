#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class ItemBase;

// Base of the controls of elements that leave other elements around them when they break.
class ItemBreakControl : public BaseControl {
 public:
  // The match control hit an item of the control's element; nothing until the control is built.
  void happenTargetItemMatch(ItemBase* item) { (void)item; }

 protected:
  explicit ItemBreakControl(MatchDataPool* level) : BaseControl(level) {}
};

}  // namespace MatchThree
