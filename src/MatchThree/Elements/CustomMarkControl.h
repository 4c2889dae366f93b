#pragma once

#include "MatchThree/Model/BaseControl.h"
#include "MatchThree/Model/MatchEnums.h"

namespace MatchThree {

class MatchChain;
class Pieces;

// Marks on newly dropped pieces, reported when a marked piece leaves play.
class CustomMarkControl : public BaseControl {
 public:
  explicit CustomMarkControl(MatchDataPool* level) : BaseControl(level) {}

  // The chance per used step that one more piece will carry a mark.
  void setCustomMarkInfo(float probability) { createProbability = probability; }

  // Collects the mark of a piece that leaves play for the given reason; nothing until marks are built.
  void tryCollectMarkWithFixedPieces(Pieces* pieces, CustomMarkCollectTypeEnum collectType) {
    (void)pieces;
    (void)collectType;
  }

  // Offered every new piece of the refill; may mark a plain piece while marks are owed. Nothing until
  // marks are built.
  void tryAddMarkOnPieces(Pieces* pieces) { (void)pieces; }

  // Collects the marks of a resolved chain's pieces; nothing until marks are built.
  void tryCollectMarkWithChainMatch(MatchChain* chain) { (void)chain; }

  float createProbability = 0.0f;
};

}  // namespace MatchThree
