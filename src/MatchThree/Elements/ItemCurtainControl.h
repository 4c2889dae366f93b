#pragma once

#include <cstdint>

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
  // The presentation finished a curtain's destruction; nothing waits on it until the control is built.
  void completeCurtainDestroy(uint64_t curtainId) { (void)curtainId; }
};

}  // namespace MatchThree
