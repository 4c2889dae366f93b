#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Match/MatchEffectDelay.h"
#include "MatchThree/Model/CoordinateInt.h"

namespace MatchThree {

// The ring a fish hits around its own cell before it takes off.
class FishRoundMatchDelay : public MatchEffectDelay {
 public:
  FishRoundMatchDelay() : MatchEffectDelay(DelayMatch_FishRound) { reset(); }

  // Counts down the configured ring wait.
  void setData(int32_t column, int32_t row, ::MatchThree::FishMixType fishMixType);
  void reset() override;
  void reserveForLevel(std::size_t cells) override;

  std::vector<CoordinateInt> matchPosList;  // the ring, filled by the starter
  // A fish with a fish widens the ring to the diagonals.
  ::MatchThree::FishMixType FishMixType = FishMix_None;
  int32_t matchStep = 0;  // 0 hit the ring, 1 release the cells
};

}  // namespace MatchThree
