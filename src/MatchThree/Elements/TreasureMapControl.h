#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class ItemBase;

class TreasureMapControl : public BaseControl {
 public:
  explicit TreasureMapControl(MatchDataPool* level) : BaseControl(level) {}

  // The match control hit an item of this element; nothing until the control is built.
  void happenTreasureBottleMatch(ItemBase* item) { (void)item; }
};

}  // namespace MatchThree
