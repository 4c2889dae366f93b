#pragma once

#include "MatchThree/Match/MatchHandlerBase.h"

namespace MatchThree {

class ColorWithColorMatchDelay;
class Pieces;

// Two colour bombs swapped together: the match zone is swept in growing rectangular rings around the pair,
// one ring per step, each ring in two halves that stop once they have left the zone. A super light ball
// level sweeps twice. Used in every colour model.
class MatchHandlerColorWithColor : public MatchHandlerBase {
 public:
  MatchHandlerColorWithColor(MatchDataPool* level, MatchControl* match) : MatchHandlerBase(level, match) {}

  // Both bombs start matching and stay on the board until the sweep ends; piecesA is the swap's first
  // piece. The global swap lock taken when the swap was accepted is given back at the end.
  void swapEffectColorWithEffectColorMatch(Pieces* piecesA, Pieces* piecesB);
  void handleColorWithColorDelayMatch(ColorWithColorMatchDelay* matchDelay, float dTime);

 private:
  // Hits the cells of one half of ring k that lie in the match zone, in ring order; false when none does.
  bool sweepHalf(ColorWithColorMatchDelay& matchDelay, int32_t k, bool halfA);
};

}  // namespace MatchThree
