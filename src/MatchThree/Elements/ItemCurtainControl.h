#pragma once

#include <cstdint>
#include <vector>

#include "MatchThree/Model/BaseControl.h"

namespace MatchThree {

class ItemBase;
class ItemCurtain;
class MatchChain;
class Pieces;

// Runs the curtains: their cells are match-invalid until enough pieces of the curtain's colour were
// matched anywhere; then the curtain opens over a few ticks and frees its cells.
class ItemCurtainControl : public BaseControl {
 public:
  explicit ItemCurtainControl(MatchDataPool* level) : BaseControl(level) {}

  void readyBeforeInitChessBoard() override;
  void update(float dTime) override;
  bool handleComplete() override;
  void deleteData() override { level = nullptr; }

  // Pieces matched in a chain (those a cover shielded do not count) or alone.
  void completePiecesCollectWithChain(MatchChain* chain);
  void completePiecesCollect(Pieces* pieces);
  // The presentation finished a curtain's opening: a curtain still opening ends it now.
  void completeCurtainDestroy(uint64_t curtainId);

  // Ticks for which the turn stays open after a curtain was removed.
  int32_t delayFrame = 0;

 private:
  const std::vector<ItemBase*>* curtains() const;
  // Adds delta to the invalid-match counter of every board cell the curtain covers.
  void changeCoveredCells(const ItemCurtain& curtain, int32_t delta);
};

}  // namespace MatchThree
