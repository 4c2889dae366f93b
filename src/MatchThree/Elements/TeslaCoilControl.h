#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class ItemBase;

class TeslaCoilControl : public BaseControl {
 public:
  explicit TeslaCoilControl(MatchDataPool* level) : BaseControl(level) {}

  // The match control hit an item of this element; nothing until the control is built.
  void happenTeslaCoilMatch(ItemBase* item) { (void)item; }
  void happenPlasmaGlobesMatch(ItemBase* item) { (void)item; }
};

}  // namespace MatchThree
