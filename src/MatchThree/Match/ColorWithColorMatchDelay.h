#pragma once

#include <cstdint>

#include "MatchThree/Match/MatchEffectDelay.h"

namespace MatchThree {

class Pieces;

// A colour bomb swapped with a colour bomb: the zone swept in rings from both cells.
class ColorWithColorMatchDelay : public MatchEffectDelay {
 public:
  ColorWithColorMatchDelay() : MatchEffectDelay(DelayMatch_ColorWithColor) { reset(); }

  void setData(int32_t columnA, int32_t rowA, int32_t columnB, int32_t rowB, float timeSet);
  void reset() override;

  int32_t columnA = -1;
  int32_t rowA = -1;
  int32_t columnB = -1;
  int32_t rowB = -1;
  int32_t MatchTimes = 0;  // rings of the current sweep
  bool completeA = false;  // the sweep from A has left the match zone
  bool completeB = false;
  int32_t completeCount = 0;       // sweeps finished
  bool horizontalRelation = true;  // the two cells share a row
  Pieces* piecesA = nullptr;
  Pieces* piecesB = nullptr;
};

}  // namespace MatchThree
