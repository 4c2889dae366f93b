#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class ItemBase;

class FireworksControl : public BaseControl {
 public:
  explicit FireworksControl(MatchDataPool* level) : BaseControl(level) {}

  // The match control hit an item of this element; nothing until the control is built.
  void happenFireworksMatch(ItemBase* item) { (void)item; }
};

}  // namespace MatchThree
