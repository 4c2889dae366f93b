#pragma once

#include <cstdint>

#include "MatchThree/Match/MatchEffectDelay.h"

namespace MatchThree {

// A line swapped with a line: one horizontal and one vertical beam from the centre.
class LineWithLineMatchDelay : public MatchEffectDelay {
 public:
  LineWithLineMatchDelay() : MatchEffectDelay(DelayMatch_LineWithLine) { reset(); }

  // Draws the four half-beam ids in the order left, right, top, bottom.
  void setData(int32_t centerColumn, int32_t centerRow, int32_t otherColumn, int32_t otherRow);
  void reset() override;

  int32_t OtherColumn = -1;  // the partner special's cell
  int32_t OtherRow = -1;
  int32_t MatchStep = 0;  // 0 start the beams, 1 release
  uint64_t left_id = 0;
  uint64_t right_id = 0;
  uint64_t top_id = 0;
  uint64_t bottom_id = 0;
};

}  // namespace MatchThree
