#pragma once

#include <cstddef>
#include <vector>

#include "MatchThree/Match/MatchEffectDelay.h"
#include "MatchThree/Model/CoordinateInt.h"

namespace MatchThree {

// The random booster's strikes, all at once.
class RandomPropMatchDelay : public MatchEffectDelay {
 public:
  RandomPropMatchDelay() : MatchEffectDelay(DelayMatch_RandomMatchProp) { reset(); }

  // No origin; counts down the configured booster wait.
  void setData();
  void reset() override {
    MatchEffectDelay::reset();
    randomMatchPosList.clear();
  }
  void reserveForLevel(std::size_t cells) override;

  std::vector<CoordinateInt> randomMatchPosList;  // filled by the starter
};

}  // namespace MatchThree
