#pragma once

#include <cstddef>
#include <vector>

#include "MatchThree/Model/RoundMatchRecords.h"

namespace MatchThree {

class BlockBase;
class MatchDataPool;

// Side hits of the frame's special effects: the cells above and below a row beam of a booster, left and
// right of a column beam (every line of a fired special), all four sides of anything else. A cell is hit
// once per frame, except that each distinct colour effect next to it adds a hit of its own.
class EliminateEffectRoundControl {
 public:
  // Sizes the lists reused during play for a board of cells cells (capped); changes no state.
  void reserveForLevel(std::size_t cells);
  explicit EliminateEffectRoundControl(MatchDataPool* level) : level(level) {}

  // Empties the records.
  void handleEffectRoundEliminate(std::vector<EffectRoundRecord>& effectRoundRecordList);
  BlockBase* fixedPosHappenEffectRoundEliminate(const HandleRoundMatch& entry);

 private:
  MatchDataPool* level;
  std::vector<CoordinateInt> tempCoordinateList;
  std::vector<HandleRoundMatch> willRunEffectRoundEliminateList;
};

}  // namespace MatchThree
