#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class MatchChain;
class Pieces;

class DrillControl : public BaseControl {
 public:
  explicit DrillControl(MatchDataPool* level) : BaseControl(level) {}

  // Pieces matched in a chain or alone; nothing is collected until the control is built.
  void completePiecesCollectWithChain(MatchChain* chain) { (void)chain; }
  void completePiecesCollect(Pieces* pieces) { (void)pieces; }
};

}  // namespace MatchThree
