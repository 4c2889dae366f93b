#pragma once

#include "MatchThree/Elements/ConsumeStepChangeControl.h"

namespace MatchThree {

class ItemBase;

class NewMushroomControl : public ConsumeStepChangeControl {
 public:
  explicit NewMushroomControl(MatchDataPool* level) : ConsumeStepChangeControl(level) {}

  // Not built yet: a step owes this control nothing, so it never holds a turn open.
  void happenConsumeStep() override {}
  void update(float dTime) override { (void)dTime; }
  bool handleComplete() override { return true; }

  // The match control hit an item of this element; nothing until the control is built.
  void happenNewMushroomOrGroundMatch(ItemBase* item) { (void)item; }
};

}  // namespace MatchThree
