#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Model/RoundMatchRecords.h"

namespace MatchThree {

class BlockBase;
class ItemBase;
class MatchDataPool;

// Side hits of a resolved chain: every cell next to the chain, outside it, is hit once with the chain's
// colour and one match id shared by the whole chain.
class EliminateChainRoundControl {
 public:
  // Sizes the lists reused during play for a board of cells cells (capped); changes no state.
  void reserveForLevel(std::size_t cells);
  explicit EliminateChainRoundControl(MatchDataPool* level) : level(level) {}

  // The chain's cells, one per piece it hit, with their colours.
  void handleChainRoundEliminate(const std::vector<CreateRoundMatch>& createRoundMatchList);
  // One neighbour's side hit; the item it reached, or null.
  BlockBase* fixedPosHappenChainRoundEliminate(const HandleRoundMatch& entry, uint64_t matchId);

  // Shared by both kinds of side hit. The item a side hit on the cell aims at: the highest layered item
  // that is not a vine, marshmallow net or ice box; null off the match zone, on a cell that takes no hit,
  // or when there is none.
  static ItemBase* findRoundMatchTarget(const MatchDataPool* level, CoordinateInt cell);
  // A target in the Middle layer under a High item passes its side hit to that cover (in match model 2
  // nobody takes it: null). Any other target takes it itself.
  static ItemBase* roundMatchReceiver(const MatchDataPool* level, ItemBase* target);

 private:
  MatchDataPool* level;
  std::vector<HandleRoundMatch> handleRoundMatchList;
  std::vector<CoordinateInt> tempCoordinateList;
};

}  // namespace MatchThree
