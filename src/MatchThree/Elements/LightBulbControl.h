#pragma once

#include <array>

#include "MatchThree/Elements/ConsumeStepChangeControl.h"
#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

// Moves every light bulb of the match zone on to its next allowed colour once per consumed step. Unlike
// other step changes, bulbs change even while effects or auto-matches are running.
class LightBulbControl : public ConsumeStepChangeControl {
 public:
  explicit LightBulbControl(MatchDataPool* level);

  // Drops the owed changes, step countdowns and pause of the level before.
  bool checkNeedChange(float dTime) override;
  void tryHandleChange() override;

  // The first colour of the cycle after colorType that the level allows, the bulb's own colour last;
  // None when the level allows no colour of the cycle.
  PiecesType getNextColor(PiecesType colorType) const;

  std::array<PiecesType, 5> changeColorOrder;
};

}  // namespace MatchThree
