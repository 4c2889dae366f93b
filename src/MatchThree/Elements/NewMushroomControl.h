#pragma once

#include "MatchThree/Elements/ConsumeStepChangeControl.h"

namespace MatchThree {

class ItemBase;

class NewMushroomControl : public ConsumeStepChangeControl {
 public:
  explicit NewMushroomControl(MatchDataPool* level) : ConsumeStepChangeControl(level) {}

  // The match control hit an item of this element; nothing until the control is built.
  void happenNewMushroomOrGroundMatch(ItemBase* item) { (void)item; }
};

}  // namespace MatchThree
