#pragma once

#include <cstdint>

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
  // The presentation starts a drill's strike; no drill flies until the control is built.
  void drillStartStrike(uint64_t drillID) { (void)drillID; }
};

}  // namespace MatchThree
