#pragma once

#include <cstdint>

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class Pieces;

// The match engine of one level: chains, specials, timed effects, board generation and move search.
class MatchControl : public BaseControl {
 public:
  explicit MatchControl(MatchDataPool* level);

  // Builds the starting board after the level load.
  void initPieces();
  // Whether a tap may fire the piece now.
  bool isPiecesCouldDoubleClickMatch(Pieces* pieces);

  // Combo count of the turn.
  int32_t MatchBonus = 0;
  // Seconds between queued special firings.
  float AutoMatchTimeGap = 0.0f;
  // The end-of-level show has begun.
  bool IntoFinalMatching = false;
};

}  // namespace MatchThree
