#pragma once

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class MatchChain;
class Pieces;

class ItemCurtainControl : public BaseControl {
 public:
  explicit ItemCurtainControl(MatchDataPool* level) : BaseControl(level) {}

  // Pieces matched in a chain or alone; nothing is collected until the control is built.
  void completePiecesCollectWithChain(MatchChain* chain) { (void)chain; }
  void completePiecesCollect(Pieces* pieces) { (void)pieces; }
};

}  // namespace MatchThree
