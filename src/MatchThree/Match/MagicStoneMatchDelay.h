#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Match/MatchEffectDelay.h"
#include "MatchThree/Model/CoordinateInt.h"

namespace MatchThree {

class ItemMagicStone;

// A magic stone's strike on the cells it marked.
class MagicStoneMatchDelay : public MatchEffectDelay {
 public:
  MagicStoneMatchDelay() : MatchEffectDelay(DelayMatch_MagicStone) { reset(); }

  void setData(int32_t column, int32_t row, ItemMagicStone* magicStone, float durationTime, float timeSet);
  void reset() override;
  void reserveForLevel(std::size_t cells) override;

  ItemMagicStone* magicStone = nullptr;
  bool BombComplete = false;                 // the cells have been struck
  float DurationTime = 0.0f;                 // seconds from the strike to the end of the stone's show
  std::vector<CoordinateInt> willMatchList;  // filled by the starter
};

}  // namespace MatchThree
