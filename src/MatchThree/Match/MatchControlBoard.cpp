#include "MatchThree/Match/MatchControl.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/Pieces.h"

namespace MatchThree {

// Board generation comes with the match engine; until then the board keeps what the level placed.
void MatchControl::initPieces() {}

void MatchControl::detectPossibleSwaps() {}

bool MatchControl::isExistCouldSwaps() const { return true; }

bool MatchControl::shuffle(std::vector<Pieces*>& partakeShuffleList, bool useProp) {
  partakeShuffleList.clear();
  (void)useProp;
  return false;
}

}  // namespace MatchThree
