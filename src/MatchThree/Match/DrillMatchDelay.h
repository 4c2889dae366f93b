#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Match/MatchEffectDelay.h"
#include "MatchThree/Model/CoordinateInt.h"

namespace MatchThree {

// A drill boring through the board.
class DrillMatchDelay : public MatchEffectDelay {
 public:
  DrillMatchDelay() : MatchEffectDelay(DelayMatch_Drill) { reset(); }

  void setData(int32_t column, int32_t row, CoordinateInt moveDirection, float timeSet);
  void reset() override;
  void reserveForLevel(std::size_t cells) override;

  CoordinateInt MoveDirection;  // the step per cell
  int32_t MatchProcessTag = 0;  // 0 boring, 1 releasing
  int32_t MatchTimes = 0;       // cells bored past the first two
  std::vector<CoordinateInt> lockDropList;
};

}  // namespace MatchThree
