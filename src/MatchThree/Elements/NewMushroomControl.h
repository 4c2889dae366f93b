#pragma once

#include "MatchThree/Elements/ConsumeStepChangeControl.h"

namespace MatchThree {

class ItemBase;

// Counts the moves that left the mushrooms alone: each such move owes one new mushroom, which the
// spread control grows. Any hit on a new mushroom or its ground cancels what is owed so far.
class NewMushroomControl : public ConsumeStepChangeControl {
 public:
  explicit NewMushroomControl(MatchDataPool* level) : ConsumeStepChangeControl(level) {}

  void tryHandleChange() override;

  // The match control hit a new mushroom or a piece of its ground.
  void happenNewMushroomOrGroundMatch(ItemBase* item);
};

}  // namespace MatchThree
