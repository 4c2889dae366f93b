#pragma once

#include <cstdint>

#include "MatchThree/Match/MatchEffectDelay.h"

namespace MatchThree {

class Pieces;

// A fish swapped with a line, a fish or a bomb. Its kind is set by setData.
class FishWithNormalEffectMatchDelay : public MatchEffectDelay {
 public:
  FishWithNormalEffectMatchDelay() : MatchEffectDelay(DelayMatch_None) { reset(); }

  // The first wait is the configured one of the combination; 0 for any other kind.
  void setData(DelayMatchTypeEnum delayMatchType, Pieces* fishPieces, Pieces* effectPieces,
               int32_t centerColumn, int32_t centerRow);
  void reset() override;

  Pieces* fishPieces = nullptr;
  Pieces* effectPieces = nullptr;  // the other special; the second fish of two
  // The pieces' ids when the combination started: a piece that left meanwhile is not hit again.
  uint64_t fishPiecesID = 0;
  uint64_t effectPiecesID = 0;
  // What the first flight carries, read from the partner when the combination started.
  FishMixType carryMixType = FishMix_None;
};

}  // namespace MatchThree
