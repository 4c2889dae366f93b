/*
 * A delay that holds its own flight record, cleared together with the base state.
 */
#pragma once

#include "MatchThree/Match/MatchEffectDelay.h"
#include "MatchThree/Model/FishRecords.h"

namespace MatchThree {

// One fish in flight.
class FishMatchDelay : public MatchEffectDelay {
 public:
  // Inside the constructor this virtual call runs this class's reset, not a later override.
  FishMatchDelay() : MatchEffectDelay(DelayMatch_Fish) { reset(); }

  void setData(float flyTime, const FishFlyInfo& flyInfo);
  void reset() override {
    MatchEffectDelay::reset();
    fishFlyInfo.reset();
  }

  FishFlyInfo fishFlyInfo;
};

}  // namespace MatchThree
