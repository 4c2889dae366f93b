#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Match/MatchEffectDelay.h"
#include "MatchThree/Model/CoordinateInt.h"

namespace MatchThree {

// A bomb, a piece or the booster, exploding in rings around one cell. Its kind is set by setData.
class SinglePosBombMatchDelay : public MatchEffectDelay {
 public:
  SinglePosBombMatchDelay() : MatchEffectDelay(DelayMatch_None) { reset(); }

  // The bomb kinds stamp their hit kind; any other kind leaves it alone.
  void setData(DelayMatchTypeEnum delayMatchType, int32_t column, int32_t row, float timeSet);
  void reset() override;
  void reserveForLevel(std::size_t cells) override;

  int32_t MatchTimes = 0;       // rings done
  int32_t MatchProcessTag = 0;  // 0 exploding, 1 releasing
  std::vector<CoordinateInt> lockDropList;
};

}  // namespace MatchThree
