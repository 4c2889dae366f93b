#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Match/MatchEffectDelay.h"
#include "MatchThree/Model/CoordinateInt.h"

namespace MatchThree {

// A bomb swapped with a line: three rows and three columns, with a centre explosion.
class BombWithLineMatchDelay : public MatchEffectDelay {
 public:
  BombWithLineMatchDelay() : MatchEffectDelay(DelayMatch_BombWithLine) { reset(); }

  // Draws the twelve half-beam ids: left, right, top, bottom, three each.
  void setData(int32_t centerColumn, int32_t centerRow, int32_t otherColumn, int32_t otherRow);
  void reset() override;
  void reserveForLevel(std::size_t cells) override;

  int32_t OtherColumn = -1;  // the partner special's cell
  int32_t OtherRow = -1;
  int32_t MatchStep = 0;
  float centerRoundMatchRemainTime = 0.0f;  // seconds to the centre explosion
  std::vector<CoordinateInt> centerRoundPosList;
  uint64_t left_1_id = 0;
  uint64_t left_2_id = 0;
  uint64_t left_3_id = 0;
  uint64_t right_1_id = 0;
  uint64_t right_2_id = 0;
  uint64_t right_3_id = 0;
  uint64_t top_1_id = 0;
  uint64_t top_2_id = 0;
  uint64_t top_3_id = 0;
  uint64_t bottom_1_id = 0;
  uint64_t bottom_2_id = 0;
  uint64_t bottom_3_id = 0;

 private:
  std::array<uint64_t*, 12> beamIds() {
    return {&left_1_id, &left_2_id, &left_3_id, &right_1_id,  &right_2_id,  &right_3_id,
            &top_1_id,  &top_2_id,  &top_3_id,  &bottom_1_id, &bottom_2_id, &bottom_3_id};
  }
};

}  // namespace MatchThree
