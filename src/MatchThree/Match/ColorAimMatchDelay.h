#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "MatchThree/Match/MatchEffectDelay.h"

namespace MatchThree {

// What the two colour-bomb records share: the colours aimed at and the walk over them.
class ColorAimMatchDelay : public MatchEffectDelay {
 public:
  // PiecesType_None is not aimed at; no duplicate check.
  void addAimPiecesType(PiecesType piecesType) {
    if (piecesType != PiecesType_None) aimPiecesTypeList.push_back(piecesType);
  }
  // The colour at aimIndex, or PiecesType_None when aimIndex is outside the list.
  PiecesType getAimPiecesType() const {
    return aimIndex >= 0 && static_cast<std::size_t>(aimIndex) < aimPiecesTypeList.size()
               ? aimPiecesTypeList[static_cast<std::size_t>(aimIndex)]
               : PiecesType_None;
  }
  int32_t getAimCount() const { return static_cast<int32_t>(aimPiecesTypeList.size()); }

  std::vector<PiecesType> aimPiecesTypeList;
  int32_t matchStep = 0;   // phase
  int32_t checkIndex = 0;  // next target to visit
  int32_t aimIndex = 0;    // the current aimed colour

 protected:
  explicit ColorAimMatchDelay(DelayMatchTypeEnum type) : MatchEffectDelay(type) {}
  // A record aims at one colour, a second one at most; room for every colour all the same.
  void reserveAim() { aimPiecesTypeList.reserve(static_cast<std::size_t>(PiecesType_F)); }
  void resetAim() {
    aimPiecesTypeList.clear();
    matchStep = checkIndex = aimIndex = 0;
  }
};

}  // namespace MatchThree
