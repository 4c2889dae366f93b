/*
 * Appends a line index after a linear search finds no equal one, so first-added order is kept.
 */
#include "MatchThree/Model/MatchTile.h"

#include <algorithm>

namespace MatchThree {

void MatchTile::addBelongLineIndex(int32_t lineIndex) {
  if (std::find(belongLineIndexList.begin(), belongLineIndexList.end(), lineIndex) ==
      belongLineIndexList.end()) {
    belongLineIndexList.push_back(lineIndex);
  }
}

}  // namespace MatchThree
