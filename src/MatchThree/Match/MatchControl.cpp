#include "MatchThree/Match/MatchControl.h"

namespace MatchThree {

MatchControl::MatchControl(MatchDataPool* level) : BaseControl(level) {}

// Board generation comes with the match engine; until then the board keeps what the level placed.
void MatchControl::initPieces() {}

// No special fires on a tap until the match engine handles taps.
bool MatchControl::isPiecesCouldDoubleClickMatch(Pieces* pieces) {
  (void)pieces;
  return false;
}

}  // namespace MatchThree
