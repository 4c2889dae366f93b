#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class ItemBase;

class GemPouchControl : public BaseControl {
 public:
  explicit GemPouchControl(MatchDataPool* level) : BaseControl(level) {}

  // The match control hit an item of this element; nothing until the control is built.
  void happenGemPouchMatch(ItemBase* item) { (void)item; }
};

}  // namespace MatchThree
