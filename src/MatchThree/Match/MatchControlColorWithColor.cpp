// The combination of two colour bombs swapped together.
#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Match/MatchHandlerColorWithColor.h"

namespace MatchThree {

void MatchControl::combineColorWithColor(Pieces* piecesA, Pieces* piecesB) {
  matchHandlerColorWithColor->swapEffectColorWithEffectColorMatch(piecesA, piecesB);
}

}  // namespace MatchThree
