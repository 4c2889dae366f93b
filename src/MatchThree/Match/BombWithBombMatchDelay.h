#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Match/MatchEffectDelay.h"
#include "MatchThree/Model/CoordinateInt.h"

namespace MatchThree {

// A bomb swapped with a bomb.
class BombWithBombMatchDelay : public MatchEffectDelay {
 public:
  BombWithBombMatchDelay() : MatchEffectDelay(DelayMatch_BombWithBomb) { reset(); }

  void setData(int32_t centerColumn, int32_t centerRow, int32_t otherColumn, int32_t otherRow, float timeSet);
  // The partner's cell is kept.
  void reset() override;
  void reserveForLevel(std::size_t cells) override;

  CoordinateInt otherPos;       // the partner bomb's cell
  int32_t MatchTimes = 0;       // rings done
  int32_t MatchProcessTag = 0;  // 0 exploding, 1 releasing
  std::vector<CoordinateInt> lockDropList;
};

}  // namespace MatchThree
